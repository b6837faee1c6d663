// Lifecycle and frame order of the engine core, pinned by recording every call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;
// Frames this short accumulate no fixed step in the few frames a test runs.
constexpr float kNoFixedStep = 0.001f;

// Hooks append name, a dot and the hook to one log that several components can share, so a single
// vector comparison checks which hooks ran and in what order across objects. A component named "x"
// that awakes adds "x.Awake".
class Recorder : public Component {
 public:
  // Takes the log by reference but keeps a pointer, so the log must outlive the component. Locals
  // die in reverse order of declaration, which is why the tests declare the Log before the Engine.
  Recorder(Log& target, std::string label) : log(&target), name(std::move(label)) {}
  Log* log;  // kept by the test
  std::string name;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { log->push_back(name + "." + hook); }
};

// Marks the engine's own phases in the same log as the components. Its entries carry no name
// prefix, so "physics" can't be confused with a component's "a.FixedUpdate".
class StepRecorder : public EngineModule {
 public:
  explicit StepRecorder(Log& target) : log(&target) {}
  void SampleInput() override { log->push_back("input"); }
  void FixedStep(float) override { log->push_back("physics"); }
  void Draw() override { log->push_back("draw"); }
  Log* log;
};

class RoutineRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  // A coroutine that logs once per resumption and then suspends until the next frame. The loop has
  // no exit of its own, so it goes on for as long as the engine resumes it.
  Routine EveryFrame() {
    for (;;) {
      log->push_back(name + ".routine");
      co_await NextFrame();
    }
  }
};

TEST(Lifecycle, OneFrameRunsInTheDocumentedOrder) {
  Log log;  // outlives the engine, whose shutdown still records
  Engine engine;
  StepRecorder steps(log);
  engine.AddModule(&steps);
  auto* object = GameObject::Create("a");
  auto* recorder = object->AddComponent<RoutineRecorder>(log, "a");
  engine.Step(0.0f);  // Start runs before the first Update
  (void)recorder->StartRoutine(recorder->EveryFrame());
  // Drops Awake, OnEnable, Start and whatever the first frame and StartRoutine logged, so the
  // comparison below covers exactly one frame.
  log.clear();

  // 0.02 s is one whole fixed step, and the earlier frame of 0 s added nothing towards it, so
  // FixedUpdate and the physics step appear once each.
  engine.Step(0.02f);
  const Log expected = {"input",     "a.FixedUpdate", "physics", "a.Update",
                        "a.routine", "a.LateUpdate",  "draw"};
  EXPECT_EQ(log, expected);
  // The module is declared after the engine and so is destroyed before it. Removing it here keeps
  // the engine from holding a pointer to a dead module while it shuts down.
  engine.RemoveModule(&steps);
}

TEST(Lifecycle, AwakeAndOnEnableOfAWholeSceneRunBeforeAnyStart) {
  Log log;  // outlives the engine, whose shutdown still records
  Engine engine;
  // The builder runs inside Step, not during Register or LoadScene, so the log it captures by
  // reference must still be alive then.
  SceneManager::Register("Two", 0, WholeSceneBuilder([&](Scene& scene) {
                           scene.CreateObject("x")->AddComponent<Recorder>(log, "x");
                           scene.CreateObject("y")->AddComponent<Recorder>(log, "y");
                         }));
  SceneManager::LoadScene("Two");
  EXPECT_TRUE(log.empty()) << "a plain load takes effect at the end of the frame";
  engine.Step(kNoFixedStep);
  EXPECT_EQ(log, (Log{"x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable"}));
  log.clear();
  engine.Step(kNoFixedStep);
  // Each phase goes through both objects before the next phase begins: x and y have both started
  // before x gets its first Update.
  EXPECT_EQ(log,
            (Log{"x.Start", "y.Start", "x.Update", "y.Update", "x.LateUpdate", "y.LateUpdate"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
}

TEST(Lifecycle, AddingToARunningSceneAwakesAtOnce) {
  Log log;  // outlives the engine, whose shutdown still records
  Engine engine;
  auto* object = GameObject::Create("a");
  // With no scene being built, Awake and OnEnable run inside AddComponent itself; no Step is
  // needed before the check.
  object->AddComponent<Recorder>(log, "a");
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
}

TEST(Lifecycle, DeactivationAndReactivationFollowTheHierarchy) {
  Log log;  // outlives the engine, whose shutdown still records
  Engine engine;
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  child->SetActive(false);
  child->AddComponent<Recorder>(log, "child");
  EXPECT_TRUE(log.empty()) << "no Awake on an inactive object";
  child->SetActive(true);
  EXPECT_EQ(log, (Log{"child.Awake", "child.OnEnable"}));
  log.clear();
  // Switching the parent off changes the child's activeInHierarchy but leaves its activeSelf
  // alone. That is how switching the parent on again brings the child back without a call on the
  // child.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"child.OnDisable", "child.OnEnable"})) << "Awake runs only once";
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateAndNoStartUntilEnabled) {
  Log log;  // outlives the engine, whose shutdown still records
  Engine engine;
  auto* recorder = GameObject::Create("a")->AddComponent<Recorder>(log, "a");
  // Disabled before its first frame, the component still has its Start to come. The Start is put
  // off, not lost, and runs in the first frame after enabling.
  recorder->SetEnabled(false);
  log.clear();
  engine.Step(kNoFixedStep);
  EXPECT_TRUE(log.empty());
  recorder->SetEnabled(true);
  engine.Step(kNoFixedStep);
  EXPECT_EQ(log, (Log{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, UpdatesKeepCreationOrderWhenComponentsAreSwitchedOffAndOnAgain) {
  Log log;  // outlives the engine, whose shutdown still records
  Engine engine;
  auto* first = GameObject::Create("first");
  first->AddComponent<Recorder>(log, "a");
  auto* second = GameObject::Create("second")->AddComponent<Recorder>(log, "b");
  auto* third = GameObject::Create("third")->AddComponent<Recorder>(log, "c");
  first->SetActive(false);  // switched off before its first frame: no Start yet
  third->SetEnabled(false);
  engine.Step(kNoFixedStep);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable",
                      "a.OnDisable", "c.OnDisable", "b.Start", "b.Update", "b.LateUpdate"}));
  log.clear();
  third->SetEnabled(true);
  first->SetActive(true);
  // This component already had its Start in the frame before, so going off and on gives OnDisable
  // and OnEnable but no second Start. The other two never started, and c was switched on before a.
  second->SetEnabled(false);
  second->SetEnabled(true);
  engine.Step(kNoFixedStep);
  // Starts follow the order of switching on; updates the order of creation.
  EXPECT_EQ(log, (Log{"c.OnEnable", "a.OnEnable", "b.OnDisable", "b.OnEnable", "c.Start", "a.Start",
                      "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                      "c.LateUpdate"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesWeakReferences) {
  Log log;  // outlives the engine, whose shutdown still records
  Engine engine;
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  auto* recorder = child->AddComponent<Recorder>(log, "child");
  // The three references watch the parent, a component on the child and the child's transform.
  // Only the parent is destroyed, so the last two becoming empty shows that destruction reaches
  // down the hierarchy.
  Ref<GameObject> parentRef = parent;
  Ref<Recorder> recorderRef = recorder;
  Ref<Transform> childTransform = &child->transform();
  engine.Step(kNoFixedStep);
  log.clear();

  Object::Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  engine.Step(kNoFixedStep);
  // Objects marked for destruction still get their Update and LateUpdate in that frame; OnDisable
  // then comes before OnDestroy.
  EXPECT_EQ(log, (Log{"child.Update", "child.LateUpdate", "child.OnDisable", "child.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_FALSE(childTransform);
  EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 0u);
}

TEST(Lifecycle, DestroyingOneComponentKeepsItsObject) {
  Log log;  // outlives the engine, whose shutdown still records
  Engine engine;
  auto* object = GameObject::Create("a");
  auto* first = object->AddComponent<Recorder>(log, "first");
  object->AddComponent<Recorder>(log, "second");
  Object::Destroy(first);
  engine.Step(0.01f);
  ASSERT_EQ(object->GetComponents<Recorder>().size(), 1u);
  EXPECT_EQ(object->GetComponent<Recorder>()->name, "second");
}

// A kind of component that is not a Component itself, as listeners are.
class Heard {
 public:
  virtual ~Heard() = default;
  int heard = 0;
};

// Heard is a second base beside Recorder, so its part of the object normally lies at another
// address. A lookup by Heard must therefore convert the pointer, not merely reinterpret the
// component's.
class HeardRecorder : public Recorder, public Heard {
 public:
  using Recorder::Recorder;
};

// Finding by type is remembered per object, and what is remembered follows every add and destroy.
TEST(Lifecycle, ComponentsFoundByTypeFollowAddsAndDestroys) {
  Log log;  // outlives the engine, whose shutdown still records
  Engine engine;
  auto* object = GameObject::Create("a");
  // Asking before anything is added makes the object remember a miss, which the next AddComponent
  // must undo. The early lookup of Heard below does the same for the second component.
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  auto* first = object->AddComponent<Recorder>(log, "first");
  EXPECT_EQ(object->GetComponent<Recorder>(), first);
  EXPECT_EQ(object->GetComponent<Heard>(), nullptr);
  auto* second = object->AddComponent<HeardRecorder>(log, "second");
  EXPECT_EQ(object->GetComponents<Recorder>(), (std::vector<Recorder*>{first, second}));
  Heard* heard = object->GetComponent<Heard>();
  ASSERT_EQ(heard, static_cast<Heard*>(second)) << "the side base, not the component's address";
  heard->heard = 1;
  EXPECT_EQ(second->heard, 1);
  Object::Destroy(first);
  engine.Step(kNoFixedStep);
  EXPECT_EQ(object->GetComponents<Recorder>(), (std::vector<Recorder*>{second}));
  Object::Destroy(second);
  engine.Step(kNoFixedStep);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(object->GetComponent<Heard>(), nullptr);
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
  Log log;  // outlives the engine, whose shutdown still records
  Engine engine;
  GameObject::Create("a")->AddComponent<Recorder>(log, "a");
  auto fixedCount = [&] { return std::count(log.begin(), log.end(), "a.FixedUpdate"); };
  // One second at 60 frames per second yields 50 fixed steps, one per 0.02 s. Frames are shorter
  // than a step, so some of them run none.
  engine.RunFor(1.0f, 1.0f / 60);
  EXPECT_EQ(fixedCount(), 50);
  log.clear();
  Time::SetTimeScale(0.0f);
  engine.RunFor(1.0f, 1.0f / 60);
  EXPECT_EQ(fixedCount(), 0) << "time scale 0 stops fixed steps";
  EXPECT_GT(std::count(log.begin(), log.end(), "a.Update"), 0) << "frames go on";
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
}

TEST(Lifecycle, DeltaTimeIsCappedAndScaled) {
  Engine engine;
  Time::SetTimeScale(0.5f);
  // The cap applies to the real frame time and the scale comes after it, so deltaTime is half the
  // cap rather than half of 2 s. The real-time clock is not capped and shows the full 2 s.
  engine.Step(2.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaximumDeltaTime);
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaximumDeltaTime * 0.5f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
}

// The first instance to awake claims the static reference and moves its object out of the loaded
// scene; a later one destroys its own object. The reference is weak, so it empties when the engine
// of one test goes away and does not block the next test.
class SelfSingleton : public Component {
 public:
  static inline Ref<SelfSingleton> Instance;

 protected:
  void Awake() override {
    if (!Instance) {
      Instance = this;
      Object::DontDestroyOnLoad(&gameObject());
    } else if (Instance.Get() != this) {
      Object::Destroy(&gameObject());
    }
  }
};

TEST(Lifecycle, DontDestroyOnLoadKeepsAnObjectAcrossLoadsAndDuplicatesGoAway) {
  Engine engine;
  SceneManager::Register("S", -1, WholeSceneBuilder([](Scene& scene) {
                           scene.CreateObject("keeper")->AddComponent<SelfSingleton>();
                           scene.CreateObject("plain");
                         }));
  SceneManager::LoadScene("S");
  engine.Step(0.01f);
  Ref<SelfSingleton> first = SelfSingleton::Instance;
  ASSERT_TRUE(first);
  // The builder makes two objects, but the keeper has moved to the persistent scene during Awake,
  // which leaves just "plain".
  EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), 1u);
  SceneManager::LoadScene("S");
  engine.Step(0.01f);
  // The load happens at the end of the previous Step, where the duplicate awakes and asks to be
  // destroyed. This further frame gives that request an end of frame at which to take effect.
  engine.Step(0.01f);
  EXPECT_EQ(SelfSingleton::Instance, first);
  EXPECT_EQ(&first->gameObject().scene(), &engine.persistentScene());
  EXPECT_EQ(engine.FindObjectOfType<SelfSingleton>(), first.Get());
  EXPECT_EQ(engine.persistentScene().objectCount(), 1u);
}

TEST(Lifecycle, AnObjectKeptWhileItsSceneIsBuiltIsCreatedWithTheSceneAndThenKept) {
  Log log;  // outlives the engine, whose shutdown still records
  Engine engine;
  SceneManager::Register("Start", -1, WholeSceneBuilder([&log](Scene& scene) {
                           GameObject* keeper = scene.CreateObject("keeper");
                           keeper->AddComponent<Recorder>(log, "k");
                           // Called while the scene is still being built, before the keeper has
                           // awoken. Leaving the scene this early must not cost it its Awake or
                           // Start.
                           Object::DontDestroyOnLoad(keeper);
                         }));
  SceneManager::Register("Next", -1, WholeSceneBuilder([](Scene&) {}));
  SceneManager::LoadScene("Start");
  engine.Step(0.01f);
  SceneManager::LoadScene("Next");
  engine.Step(0.01f);
  // The first Step ends by building "Start", the second runs the keeper's Start and first Update
  // and ends by loading "Next", and this third one gives the second Update. That makes two, hence
  // the check for more than one.
  engine.Step(0.01f);

  EXPECT_EQ(engine.persistentScene().objectCount(), 1u);
  EXPECT_NE(std::find(log.begin(), log.end(), "k.Awake"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "k.Start"), log.end());
  EXPECT_GT(std::count(log.begin(), log.end(), "k.Update"), 1) << "it runs on in the next scene";
  // Checked while the engine is still alive, because its shutdown destroys the keeper too and
  // would record OnDestroy.
  EXPECT_EQ(std::find(log.begin(), log.end(), "k.OnDestroy"), log.end());
}

TEST(Lifecycle, LoadingAMissingSceneIsReportedAndChangesNothing) {
  Engine engine;
  SceneManager::LoadScene("Nowhere");
  EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
  engine.Step(0.01f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
  // Failed loads are kept in the order of the calls, by name or, when asked for by number, as "#"
  // and the number.
  EXPECT_EQ(engine.missingScenes(), (std::vector<std::string>{"Nowhere", "#7"}));
}

}  // namespace
}  // namespace platform
