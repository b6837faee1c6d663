#!/usr/bin/env bash
# Extracts every text the player reads from the sources into po/busline.pot and merges it into
# each language of po/LINGUAS. With --check, changes nothing and fails when the committed
# template is not what the sources give (the creation date aside).
set -euo pipefail
cd "$(dirname "$0")/.."

# The markers of src/platform/text/Tr.h.
keywords=(--keyword --keyword=Tr --keyword=TrF --keyword=TrC:1c,2 --keyword=TrN:1,2
          --keyword=TrNoop)

# The sources' texts, then those of the data files (scripts/data-texts.py), in one template.
extract() {
  local sources data
  sources=$(mktemp)
  data=$(mktemp)
  git ls-files -- 'src/*.cpp' 'src/*.h' 'app/*.cpp' | sort |
    xgettext --files-from=- --language=C++ --from-code=UTF-8 "${keywords[@]}" \
      --add-comments=Translators: --add-location=file --package-name=busline \
      --package-version="$(sed -n 's/^project(busline VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" \
      --msgid-bugs-address=https://busline.example/ --output="$sources"
  sed -i 's/charset=CHARSET/charset=UTF-8/' "$sources"
  python3 scripts/data-texts.py > "$data"
  msgcat --use-first --add-location=file --output-file="$1" "$sources" "$data"
  rm -f "$sources" "$data"
}

without_date() { grep -v '^"POT-Creation-Date:' "$1"; }

if [[ "${1:-}" == "--check" ]]; then
  fresh=$(mktemp)
  trap 'rm -f "$fresh"' EXIT
  extract "$fresh"
  if ! diff -u <(without_date po/busline.pot) <(without_date "$fresh"); then
    echo "po/busline.pot is out of date: run scripts/update-pot.sh" >&2
    exit 1
  fi
  exit 0
fi

extract po/busline.pot
while read -r language; do
  [[ -z "$language" || "$language" == \#* ]] && continue
  if [[ -f "po/$language.po" ]]; then
    msgmerge --quiet --update --backup=none --add-location=file "po/$language.po" po/busline.pot
  else
    msginit --no-translator --locale="$language" --input=po/busline.pot --output-file="po/$language.po"
  fi
done < po/LINGUAS
