#!/usr/bin/env bash
# Synthesizes the game's music and effects into assets/sounds/ with sox. The files are
# committed, so only someone changing a sound runs this; the same sox gives the same files.
set -euo pipefail

out="$(cd "$(dirname "$0")/.." && pwd)/assets/sounds"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=22050
# -R: repeatable noise and dither, so a run gives the same samples every time.
sx() { sox -R "$@"; }
# Mono OGG Vorbis at a low quality: these are short synthetic sounds.
encode() { sx "$1" -r "$rate" -c 1 -C 1 "$out/$2"; }

# One plucked note: name, pitch (sox note name), seconds, gain in dB.
note() { sx -n -r "$rate" -c 1 "$work/$1.wav" synth "$3" pluck "$2" gain "$4" fade 0.005 "$3" 0.08; }

# A looping track: four chords, each two bars of eighth-note arpeggios over a held bass,
# played twice with the arpeggio turned upside down the second time.
# music NAME EIGHTH_SECONDS BASS_VOICE "CHORD1" "CHORD2" "CHORD3" "CHORD4", chord = "bass n1 n2 n3 n4"
music() {
  local name="$1" step="$2" voice="$3"
  shift 3
  local parts=() pass chord bass notes order i n
  for pass in up down; do
    for chord in "$@"; do
      read -r bass notes <<<"$chord"
      read -r -a order <<<"$notes"
      if [ "$pass" = down ]; then
        order=("${order[3]}" "${order[2]}" "${order[1]}" "${order[0]}")
      fi
      local bar=()
      for i in $(seq 0 15); do
        n="${order[$((i % 4))]}"
        note "$name-$pass-$bass-$i" "$n" "$step" -14
        bar+=("$work/$name-$pass-$bass-$i.wav")
      done
      sx "${bar[@]}" "$work/$name-$pass-$bass-arp.wav"
      local length
      length=$(awk -v s="$step" 'BEGIN { print s * 16 }')
      sx -n -r "$rate" -c 1 "$work/$name-$pass-$bass-bass.wav" \
        synth "$length" "$voice" "$bass" gain -20 fade 0.05 "$length" 0.3
      sx -m "$work/$name-$pass-$bass-arp.wav" "$work/$name-$pass-$bass-bass.wav" \
        "$work/$name-$pass-$bass.wav"
      parts+=("$work/$name-$pass-$bass.wav")
    done
  done
  sx "${parts[@]}" "$work/$name.wav" norm -3
  encode "$work/$name.wav" "$name.ogg"
}

# Day: bright major chords, brisk.   C - Am - F - G
music town-day 0.25 sine "C3 C4 E4 G4 C5" "A2 A3 C4 E4 A4" "F2 F3 A3 C4 F4" "G2 G3 B3 D4 G4"
# Evening: slower and softer.         Am - F - C - E7
music town-evening 0.3 triangle "A2 A3 C4 E4 A4" "F2 F3 A3 C4 F4" "C3 C4 E4 G4 C5" \
  "E2 E3 G#3 B3 D4"

# A short tick of a button.
sx -n -r "$rate" -c 1 "$work/click.wav" synth 0.04 sine 1800 gain -4 fade 0 0.04 0.035
encode "$work/click.wav" click.ogg

# A bus's two-tone air horn: two reedy tones a major third apart, sounded together.
sx -n -r "$rate" -c 1 "$work/horn.wav" synth 0.8 sawtooth 311 sawtooth 392 remix 1,2 \
  lowpass 1800 overdrive 6 gain -8 fade 0.03 0.8 0.12 norm -3
encode "$work/horn.wav" horn.ogg

# A short scream: a rising then falling wail with a shake and some breath.
sx -n -r "$rate" -c 1 "$work/scream-tone.wav" synth 0.9 sawtooth 700:1150 gain -8 \
  bend 0.45,-500,0.4 tremolo 11 40 lowpass 3000
sx -n -r "$rate" -c 1 "$work/scream-breath.wav" synth 0.9 pinknoise gain -22 highpass 1500
sx -m "$work/scream-tone.wav" "$work/scream-breath.wav" "$work/scream.wav" \
  fade 0.04 0.9 0.35 norm -3
encode "$work/scream.wav" scream.ogg

# Failure: three falling notes, the last one held.
note fail-1 G4 0.25 -4
note fail-2 D#4 0.25 -4
note fail-3 C4 0.8 -4
sx "$work/fail-1.wav" "$work/fail-2.wav" "$work/fail-3.wav" "$work/fail.wav" norm -3
encode "$work/fail.wav" fail.ogg

# Success: a rising major arpeggio that rings out.
note complete-1 C5 0.12 -4
note complete-2 E5 0.12 -4
note complete-3 G5 0.12 -4
note complete-4 C6 0.9 -4
sx "$work/complete-1.wav" "$work/complete-2.wav" "$work/complete-3.wav" "$work/complete-4.wav" \
  "$work/complete.wav" norm -3
encode "$work/complete.wav" complete.ogg

# The ride bar's chime: two bell tones, the second a fifth above, fading out.
for pair in "1 1320" "2 1980"; do
  read -r i f <<<"$pair"
  sx -n -r "$rate" -c 1 "$work/chime-$i.wav" synth 0.7 sine "$f" sine "$((f * 27 / 10))" \
    remix 1v0.8,2v0.2 fade 0.002 0.7 0.68
done
sx "$work/chime-1.wav" "$work/chime-1-delayed.wav" pad 0 0
sx "$work/chime-2.wav" "$work/chime-2-delayed.wav" pad 0.15 0
sx -m "$work/chime-1-delayed.wav" "$work/chime-2-delayed.wav" "$work/ride-bar-complete.wav" \
  norm -3
encode "$work/ride-bar-complete.wav" ride-bar-complete.ogg

# A bus landing on the showroom's turntable: a low thump of the tyres and a short rattle.
sx -n -r "$rate" -c 1 "$work/landing-thump.wav" synth 0.35 sine 70:38 fade 0.002 0.35 0.3
sx -n -r "$rate" -c 1 "$work/landing-rattle.wav" synth 0.35 brownnoise gain -14 lowpass 700 \
  fade 0.002 0.35 0.32
sx -m "$work/landing-thump.wav" "$work/landing-rattle.wav" "$work/landing.wav" norm -3
encode "$work/landing.wav" landing.ogg

# The bus striking something solid: a dull knock of the body (a fast-falling low tone) with a
# short crunch of metal on top, over in a quarter of a second.
sx -n -r "$rate" -c 1 "$work/bump-knock.wav" synth 0.25 sine 110:45 fade 0.001 0.25 0.22
sx -n -r "$rate" -c 1 "$work/bump-crunch.wav" synth 0.25 brownnoise gain -8 bandpass 900 600 \
  fade 0.001 0.25 0.23
sx -m "$work/bump-knock.wav" "$work/bump-crunch.wav" "$work/bump.wav" norm -3
encode "$work/bump.wav" bump.ogg

# A diesel idle that loops without a seam: every tone repeats a whole number of times in
# 1.5 s (firing at 32 Hz, the knock at 8 Hz), the loop is cut from the middle of a longer render
# so that no filter is still settling, and its last 0.1 s fades into the 0.1 s that came just
# before its start, so that the rattle's noise runs on across the wrap as well.
sx -n -r "$rate" -c 1 "$work/engine-tone.wav" synth 4.5 sawtooth 32 square 64 remix 1v0.7,2v0.3 \
  tremolo 8 60 lowpass 500
sx -n -r "$rate" -c 1 "$work/engine-rattle.wav" synth 4.5 brownnoise gain -18 tremolo 8 90 \
  lowpass 900
sx -m "$work/engine-tone.wav" "$work/engine-rattle.wav" "$work/engine-long.wav"
sx "$work/engine-long.wav" "$work/engine-body.wav" trim 1.5 1.5 fade t 0 1.5 0.1
sx "$work/engine-long.wav" "$work/engine-lead.wav" trim 1.4 0.1 fade t 0.1 pad 1.4 0
sx -m "$work/engine-body.wav" "$work/engine-lead.wav" "$work/engine.wav" gain -n -3
encode "$work/engine.wav" engine.ogg

ls -l "$out"
