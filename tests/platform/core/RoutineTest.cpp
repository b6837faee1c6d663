// Routines: waits in frames, game time and real time, stopping, nesting, and their owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60;

// Test component whose routines record their progress in log, so the tests can read off which
// steps ran and in what order.
class Host : public Component {
 public:
  std::vector<std::string> log;

  Routine Waits(float seconds, bool realtime) {
    log.push_back("begin");
    if (realtime) {
      co_await WaitForSecondsRealtime(seconds);
    } else {
      co_await WaitForSeconds(seconds);
    }
    // The frame number makes the full text vary, so FramesUntil is given only the prefix "end@".
    log.push_back("end@" + std::to_string(Time::frameCount()));
  }

  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      log.push_back("frame " + std::to_string(Time::frameCount()));
      co_await NextFrame();
    }
  }

  Routine Inner() {
    log.push_back("inner begin");
    co_await WaitForSeconds(0.1f);
    log.push_back("inner end");
  }

  Routine Outer() {
    log.push_back("outer begin");
    // The outer body goes on only after Inner has run to its end, so "outer end" is always logged
    // after "inner end".
    co_await Inner();
    log.push_back("outer end");
  }

  Routine DeactivatesItself() {
    log.push_back("before");
    // Switching the object off from inside the routine does not cut the body short: it runs on to
    // the next co_await and is never resumed after it.
    gameObject().SetActive(false);
    log.push_back("still runs to the next wait");
    co_await NextFrame();
    log.push_back("never");
  }
};

struct Fixture : ::testing::Test {
  // Members are built in declaration order, so the engine exists before the host object is created
  // and outlives the pointer to it.
  Engine engine;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  // Steps the engine until some log entry equals or starts with the given text, and returns how
  // many frames that took. An entry that is already there gives 0, and -1 means nothing matched
  // within 10000 steps.
  std::int64_t FramesUntil(const std::string& entry) {
    const std::int64_t start = Time::frameCount();
    for (int i = 0; i < 10000; ++i) {
      if (std::find(host->log.begin(), host->log.end(), entry) != host->log.end() ||
          std::any_of(host->log.begin(), host->log.end(),
                      [&](const std::string& line) { return line.rfind(entry, 0) == 0; })) {
        return Time::frameCount() - start;
      }
      engine.Step(kFrame);
    }
    return -1;
  }
};

using RoutineTest = Fixture;

// StartRoutine runs the body up to its first wait before it returns: "begin" is there without a
// single engine step.
TEST_F(RoutineTest, FirstStepRunsAtOnce) {
  (void)host->StartRoutine(host->Waits(1.0f, false));
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, WaitLengthsInFrames) {
  struct Case {
    float seconds;
    std::int64_t frames;
  };
  // A wait of any positive length lasts at least one frame; 60 frames of 1/60 s are 1 s.
  for (Case c :
       {Case{0.00001f, 1}, Case{0.0f, 1}, Case{kFrame, 1}, Case{1.0f, 60}, Case{0.5f, 30}}) {
    // Without this the "end@" of the previous case would match at once and the count would be 0.
    host->log.clear();
    (void)host->StartRoutine(host->Waits(c.seconds, false));
    EXPECT_EQ(FramesUntil("end@"), c.frames) << c.seconds << " s";
  }
}

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  Time::SetTimeScale(0.0f);
  Host* other = GameObject::Create("other")->AddComponent<Host>();
  (void)host->StartRoutine(host->Waits(0.5f, false));
  (void)other->StartRoutine(other->Waits(0.5f, true));
  // 2 s is four times the wait, yet no game time passes at scale 0, so only the real-time routine
  // reaches its second entry.
  engine.RunFor(2.0f, kFrame);
  EXPECT_EQ(host->log.size(), 1u) << "scaled wait must not finish at time scale 0";
  EXPECT_EQ(other->log.size(), 2u);
  Time::SetTimeScale(1.0f);
  // The scaled wait still has its whole 0.5 s to go, which 0.6 s of running covers.
  engine.RunFor(0.6f, kFrame);
  EXPECT_EQ(host->log.size(), 2u);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  (void)host->StartRoutine(host->Frames(3));
  // Frame 0 is logged by StartRoutine itself and the next two by the first two steps; the
  // remaining steps show that nothing is added once the loop ends.
  engine.RunFor(5 * kFrame, kFrame);
  EXPECT_EQ(host->log, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInsideTheOuterOne) {
  (void)host->StartRoutine(host->Outer());
  EXPECT_EQ(host->log, (std::vector<std::string>{"outer begin", "inner begin"}));
  engine.RunFor(0.2f, kFrame);
  EXPECT_EQ(host->log,
            (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppingOneOrAll) {
  RoutineHandle first = host->StartRoutine(host->Waits(0.1f, false));
  (void)host->StartRoutine(host->Outer());
  host->StopRoutine(first);
  EXPECT_FALSE(engine.routines().IsRunning(first));
  // Outer is waiting inside Inner here. Stopping it ends the nested routine too, so neither "inner
  // end" nor "outer end" appears.
  host->StopAllRoutines();
  engine.RunFor(0.5f, kFrame);
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "outer begin", "inner begin"}));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutinesEvenFromInside) {
  (void)host->StartRoutine(host->DeactivatesItself());
  EXPECT_FALSE(host->StartRoutine(host->Frames(100))) << "an inactive object starts no routine";
  engine.RunFor(0.2f, kFrame);
  // Activating the object again does not revive the ended routine, so "never" stays out of the
  // log.
  host->gameObject().SetActive(true);
  engine.RunFor(0.2f, kFrame);
  EXPECT_EQ(host->log, (std::vector<std::string>{"before", "still runs to the next wait"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAndInvokes) {
  bool called = false;
  (void)host->StartRoutine(host->Waits(0.1f, false));
  host->Invoke([&] { called = true; }, 0.1f);
  // The run that follows lasts 0.5 s, well past both 0.1 s delays, so a surviving routine or call
  // would show up. The checks then read only the local flag and the engine, not host.
  Object::Destroy(&host->gameObject());
  engine.RunFor(0.5f, kFrame);
  EXPECT_FALSE(called);
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, InvokeSurvivesDeactivationAndCanBeCancelled) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.25f);
  // Unlike a routine, a pending Invoke outlives deactivation: it still fires at 0.25 s, within the
  // 0.3 s run.
  host->gameObject().SetActive(false);
  EXPECT_TRUE(host->IsInvoking());
  engine.RunFor(0.3f, kFrame);
  EXPECT_EQ(calls, 1);
  host->Invoke([&] { ++calls; }, 0.25f);
  host->StopAllRoutines();  // routines only
  host->CancelInvoke();
  engine.RunFor(0.3f, kFrame);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RoutineOnAnotherComponentEndsWithThatComponent) {
  // A routine written on one component but started on another belongs to the latter.
  Host* timer = GameObject::Create("timer")->AddComponent<Host>();
  (void)timer->StartRoutine(host->Waits(0.5f, false));
  // The body still writes to host's log, because it was called on host; only its lifetime follows
  // timer. Stopping timer's routines therefore keeps "end@" out of host's log.
  timer->StopAllRoutines();
  engine.RunFor(1.0f, kFrame);
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
}

class Loader : public Component {
 public:
  std::vector<float> progress;
  bool resumed = false;
  // The name is taken by value so that it lives in the coroutine frame; a reference to the
  // caller's temporary string would dangle after the first wait.
  Routine Load(std::string name) {
    auto operation = SceneManager::LoadSceneAsync(name);
    while (!operation->isDone()) {
      progress.push_back(operation->progress());
      co_await NextFrame();
    }
    // The operation is already done here, so this checks that awaiting a finished one still lets
    // the routine go on.
    co_await operation;
    resumed = true;
  }
};

// Creates one object per slice and yields the fraction built so far: 0.25, 0.5, 0.75, 1.
SceneBuild SlicedBuilder(Scene& scene) {
  for (int i = 0; i < 4; ++i) {
    scene.CreateObject("block " + std::to_string(i));
    co_yield static_cast<float>(i + 1) / 4.0f;
  }
}

TEST_F(RoutineTest, AsyncLoadBuildsInSlicesWithRealProgressThenSwitches) {
  SceneManager::Register("Town", 2, SlicedBuilder);
  Ref<Host> oldSceneObject = host;
  GameObject* persistent = GameObject::Create("loader");
  // The loader has to outlive the old scene, as its routine would otherwise end with its owner and
  // resumed would stay false.
  Object::DontDestroyOnLoad(persistent);
  Loader* loader = persistent->AddComponent<Loader>();
  (void)loader->StartRoutine(loader->Load("Town"));
  engine.RunFor(0.5f, kFrame);
  EXPECT_TRUE(loader->resumed);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Town");
  EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 4u);
  // An assertion that stops the test, since the checks below read the first and last elements.
  ASSERT_GE(loader->progress.size(), 4u);
  EXPECT_FLOAT_EQ(loader->progress[0], 0.0f);
  EXPECT_TRUE(std::is_sorted(loader->progress.begin(), loader->progress.end()));
  // The builder's last yield is 1, but the last value polled before isDone turns true is 0.9.
  EXPECT_NEAR(loader->progress.back(), 0.9f, 1e-5f);
  EXPECT_FALSE(oldSceneObject) << "the old scene's objects are gone";
}

}  // namespace
}  // namespace platform
