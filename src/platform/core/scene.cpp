#include "platform/core/scene.hpp"

#include <algorithm>
#include <cassert>

#include "platform/anim/animation_system.hpp"
#include "platform/joints/joint_world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_system.hpp"
#include "platform/services/pref_store.hpp"
#include "platform/audio/audio_mixer.hpp"

namespace updraft {
namespace {
// A long stall (a breakpoint, a phone call) must not make physics run hundreds of steps.
constexpr int kMaxPhysicsStepsPerFrame = 8;
constexpr float kMaxFrameSeconds = 0.25f;
}  // namespace

Scene::Scene(Services& s)
    : services(s),
      physics(std::make_unique<PhysicsWorld>(*this)),
      joints(std::make_unique<JointWorld>()),
      animation(std::make_unique<AnimationSystem>()),
      drawing(std::make_unique<DrawSystem>(*this)) {
  objects.reserve(4096);
  behaviours.reserve(2048);
  startQueue.reserve(256);
}

Scene::~Scene() {
  // Sequences reference their owners: end them before the objects go.
  for (Behaviour* b : behaviours) sequences.StopAll(b);
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent, bool active) {
  objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects.back();
  o.born = begun && building == 0;  // made by a hook during play: takes part at once
  o.activeSelf = active;
  o.activeInHierarchy = active;
  if (parent) o.SetParent(parent, false);
  return o;
}

SceneObject& Scene::Instantiate(const Template& factory, SceneObject* parent) {
  ++building;
  SceneObject& root = factory(*this, parent);
  --building;
  if (begun && building == 0) Bear(root);
  return root;
}

// The live lists of the hooks the behaviour's class has.
template <class Each>
void Scene::ForEachListOf(const Behaviour& b, Each each) {
  for (std::size_t h = 0; h < kFrameHookCount; ++h)
    if (b.frameHooks & HookBit(static_cast<FrameHook>(h))) each(liveByHook[h]);
}

void Scene::OnBehaviourAttached(Behaviour& b) {
  b.sceneIndex = static_cast<std::uint32_t>(behaviours.size());
  behaviours.push_back(&b);
  ForEachListOf(b, [this](LiveList<Behaviour>& list) { list.Reserve(behaviours.size()); });
  if (b.Object().activeInHierarchy) SetLive(b, true);
  // Attached to a live object during play: awoken and activated now, like an activation.
  if (b.Object().born && b.Object().activeInHierarchy) Tell(b, true);
}

// Takes a newly built subtree into the running scene: its active objects get Awake and
// OnActivated now and Start before the next frame.
void Scene::Bear(SceneObject& root) {
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->born = true;
    if (o->activeInHierarchy) OnActiveChanged(*o, true);
    // Reversed onto the stack so that children are taken in creation order.
    for (auto c = o->children.rbegin(); c != o->children.rend(); ++c) stack.push_back(*c);
  }
}

void Scene::OnBehaviourActiveChanged(Behaviour& b) { SetLive(b, b.Object().activeInHierarchy); }

void Scene::SetLive(Behaviour& b, bool live) {
  ForEachListOf(b, [&b, live](LiveList<Behaviour>& list) { list.Set(b.sceneIndex, &b, live); });
}

void Scene::OnActiveChanged(SceneObject& object, bool nowActive) {
  // Index loop: a hook may add components to this object.
  for (std::size_t i = 0; i < object.components.size(); ++i) {
    if (object.activeInHierarchy != nowActive) return;  // a hook switched the object back
    if (Behaviour* b = object.components[i]->AsBehaviour()) Tell(*b, nowActive);
  }
}

// Each behaviour hears of a change once: an object switched on by an earlier hook, or one
// whose Awake switched it off again, is not told twice or told off without on.
void Scene::Tell(Behaviour& b, bool nowActive) {
  if (!nowActive) {
    if (b.mayOwnSequences) sequences.StopAll(&b);
    b.mayOwnSequences = false;
    if (pointerOver == &b) pointerOver = nullptr;
    if (!b.activated) return;
    b.activated = false;
    b.OnDeactivated();
    return;
  }
  if (b.activated) return;
  if (!b.awoken) {
    b.awoken = true;
    b.Awake();
    if (!b.Object().activeInHierarchy) return;  // Awake deactivated its own object
  }
  b.activated = true;
  b.OnActivated();
  if (!b.started && !b.startQueued) {
    b.startQueued = true;
    startQueue.push_back(&b);
  }
}

void Scene::Begin() {
  assert(!begun && "Scene::Begin runs once");
  begun = true;
  // Awake and OnActivated object by object in creation order, then every Start.
  const std::size_t count = objects.size();
  for (std::size_t i = 0; i < count; ++i) objects[i]->born = true;
  for (std::size_t i = 0; i < count; ++i) {
    SceneObject& o = *objects[i];
    if (o.activeInHierarchy) OnActiveChanged(o, true);
  }
  RunQueuedStarts();
}

void Scene::RunQueuedStarts() {
  // Start hooks may activate more objects; those join the queue and start in this pass too.
  for (std::size_t i = 0; i < startQueue.size(); ++i) {
    Behaviour* b = startQueue[i];
    b->startQueued = false;
    if (b->started || !b->Object().ActiveInHierarchy()) continue;
    b->started = true;
    b->Start();
  }
  startQueue.clear();
}

// Walks the list of that hook: the same visits, in the same order, as a walk over every live
// behaviour would make, since one without the hook does nothing when visited.
template <class Hook>
void Scene::ForEachLive(FrameHook which, Hook hook) {
  // Behaviours added now wait for the next frame; the list holds only those on active objects.
  const auto count = static_cast<std::uint32_t>(behaviours.size());
  liveByHook[static_cast<std::size_t>(which)].ForEachBelow(count, [&hook](Behaviour& b) {
    if (b.started && b.enabled) hook(b);
  });
}

void Scene::AdvanceTime(float realSeconds) {
  realSeconds = std::clamp(realSeconds, 0.0f, kMaxFrameSeconds);
  time.unscaledDeltaTime = realSeconds;
  time.deltaTime = realSeconds * time.timeScale;
  time.time += time.deltaTime;
  time.realtime += realSeconds;
  ++time.frameCount;
}

void Scene::RunPhysicsSteps() {
  physicsAccumulator += time.deltaTime;
  int steps = 0;
  const float frameDelta = time.deltaTime;
  while (physicsAccumulator >= time.fixedDeltaTime - 1e-6f && steps < kMaxPhysicsStepsPerFrame) {
    physicsAccumulator -= time.fixedDeltaTime;
    ++steps;
    time.inPhysicsStep = true;
    time.deltaTime = time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    ForEachLive(FrameHook::PhysicsStep, [](Behaviour& b) { b.PhysicsStep(); });
    // Jointed bodies first, so the triggers meet them where they are now.
    joints->Step(time.fixedDeltaTime, frameDelta);
    physics->Step(time.fixedDeltaTime);
    time.deltaTime = frameDelta;
    time.inPhysicsStep = false;
  }
  if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator = 0;
}

void Scene::DispatchPointer() {
  Behaviour* over = nullptr;
  // Hooks act on a press, a hold or a release only; between them nothing is under the pointer,
  // as on a touch screen, and the frame pays for no hit test.
  const bool touching = input.PointerHeld() || input.PointerWentDown() || input.PointerWentUp();
  if (mainCamera && touching) {
    const Vec2 p = input.PointerPosition();
    const Vec3 world = mainCamera->ScreenToWorld({p.x, p.y, 0});
    if (Collider* c = physics->PointerTarget(world.XY())) {
      for (const auto& comp : c->Object().Components()) {
        Behaviour* b = comp->AsBehaviour();
        if (b && b->HandlesPointer() && b->enabled) {
          over = b;
          break;
        }
      }
    }
  }
  if (pointerOver && pointerOver != over) {
    Behaviour* left = pointerOver;
    pointerOver = nullptr;
    left->OnPointerLeave();
  }
  pointerOver = over;
  if (over && over->started) over->OnPointerOver();
}

void Scene::Frame(float realSeconds, Renderer* renderer) {
  assert(begun && "call Begin before the first frame");
  AdvanceTime(realSeconds);
  RunQueuedStarts();
  RunPhysicsSteps();
  DispatchPointer();
  ForEachLive(FrameHook::Update, [](Behaviour& b) { b.Update(); });
  sequences.RunDue();
  animation->Advance(time.deltaTime);
  ForEachLive(FrameHook::LateUpdate, [](Behaviour& b) { b.LateUpdate(); });
  if (services.audio) services.audio->Advance(time.unscaledDeltaTime);
  if (renderer) drawing->Draw(*renderer);
  sequences.RunEndOfFrame();
  // Everything this frame wrote to the profile is kept whole or not at all.
  if (services.prefs) services.prefs->Commit();
}

void Scene::SetFocus(bool hasFocus) {
  if (!hasFocus) input.ReleaseAll();
  // Every live behaviour hears it: each is checked as it is reached, as in the frame's walks,
  // and those added by a hook wait for the next change.
  const std::size_t count = behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour& b = *behaviours[i];
    if (!b.Object().activeInHierarchy || !b.started || !b.enabled) continue;
    hasFocus ? b.OnFocusGained() : b.OnFocusLost();
  }
  if (services.prefs) services.prefs->Commit();
}

SceneObject* Scene::FindObject(std::string_view name) const {
  for (const auto& o : objects)
    if (o->Name() == name) return o.get();
  return nullptr;
}

}  // namespace updraft
