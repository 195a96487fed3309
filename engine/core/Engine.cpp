/*
 * Drives the frame and the life of objects. Enabling a component enters it in the list of each
 * per-frame hook its type overrides and, until it has started, in the start queue; the lists pass
 * over it until start() has been called. Hooks may switch, add or destroy things in the middle of
 * a pass, so slots are nulled and compacted at the end of the frame, and destruction is queued and
 * completed after rendering.
 */
#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
Engine* g_current = nullptr;
} // namespace

Engine* Engine::current() { return g_current; }

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config config) : m_config(std::move(config)), m_impl(std::make_unique<Impl>(*this)) {
    // Engines stack: a second one becomes current while it lives, and its destructor puts the
    // first back.
    m_previous = g_current;
    g_current = this;
    // Time is static state, so the values of an earlier engine are wiped before this one sets its
    // step.
    Time::state() = Time::State{};
    // Zero or a negative step falls back to 0.02 s, which is 50 steps a second.
    Time::state().fixedDeltaTime = m_config.fixedDeltaTime > 0.0f ? m_config.fixedDeltaTime : 0.02f;
    m_impl->assetsRoot = m_config.assetsRoot;
    Application::setHeadless(m_config.headless);
    if (m_config.clock) {
        m_clockStart = m_lastClock = m_config.clock();
    }
}

Engine::~Engine() {
    // Objects go first, while the systems and the current engine still exist, because onDestroy()
    // and onObjectDestroyed() run in here.
    m_impl->destroyEverything();
    while (!m_systems.empty()) {
        m_systems.pop_back();
    }
    m_impl.reset();
    if (g_current == this) {
        g_current = m_previous;
    }
}

void Engine::setClock(std::function<double()> clock) {
    m_config.clock = std::move(clock);
    if (m_config.clock) {
        m_lastClock = m_config.clock();
        // With realtime at 5 s and a new clock reading 100, the start becomes 95, so a later
        // reading of 101 gives 6 s.
        m_clockStart = m_lastClock - Time::state().realtime; // real time carries on from here
    }
}

void Engine::advanceClock() {
    Time::State& t = Time::state();
    double dt = m_config.fixedFrameTime;
    if (m_config.clock) {
        const double now = m_config.clock();
        // The first frame takes the fixed time, or the loading done since construction would count
        // as one long frame.
        dt = t.frameCount == 0 ? m_config.fixedFrameTime : now - m_lastClock;
        m_lastClock = now;
        t.realtime = now - m_clockStart;
    }
    if (m_frameTimeSource) {
        if (const std::optional<double> given = m_frameTimeSource()) {
            dt = *given;
        }
    }
    // Added before the clamp: with a maximum of 0.1, a frame of 0.5 s moves realtime by 0.5 but
    // unscaledTime by 0.1.
    if (!m_config.clock) {
        t.realtime += dt;
    }
    // The lower bound also catches a clock or source that goes backwards.
    dt = std::clamp(dt, 0.0, static_cast<double>(m_config.maximumDeltaTime));
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.unscaledDeltaTimePrecise = dt;
    t.deltaTime = static_cast<float>(dt * t.timeScale);
    t.unscaledTime += dt;
    t.time += t.deltaTime;
}

void Engine::runPhysicsSteps() {
    Time::State& t = Time::state();
    const double step = t.fixedDeltaTime;
    // A frame of 0.05 s with a step of 0.02 runs two steps and carries 0.01 over to the next
    // frame. With a time scale of 0 nothing is added.
    m_accumulator += t.deltaTime;
    // The small slack keeps float frame times (1/60 s) from dropping a step through rounding.
    while (step > 0.0 && m_accumulator + 1e-7 >= step) {
        m_accumulator -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        // fixedUpdate() comes before the systems, so what it sets is there for the same step.
        m_impl->runList(Impl::FixedList);
        for (std::size_t i = 0; i < m_systems.size(); ++i) {
            m_systems[i]->onPhysicsStep(static_cast<float>(step));
        }
        t.inFixedStep = false;
    }
    // The slack can let a step run slightly early and leave a tiny negative rest, which is
    // dropped.
    m_accumulator = std::max(m_accumulator, 0.0);
}

void Engine::runFrame() {
    Impl& w = *m_impl;
    advanceClock();
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i]->onInput();
    }
    // Gives waiting components their start() before the first fixedUpdate(); the second call below
    // does the same before update() for those enabled during the physics steps.
    w.runStarts();
    runPhysicsSteps();
    w.runStarts();
    w.runList(Impl::UpdateList);
    w.routines.resumeAfterUpdate();
    w.runList(Impl::LateList);
    beforeRenderEvent.raise();
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i]->onRender();
    }
    afterRenderEvent.raise();
    w.routines.resumeAtEndOfFrame();
    // Objects destroyed during the frame thus stay in place through rendering and the end-of-frame
    // routines.
    w.completeDestructions();
    w.finishSceneLoads();
    w.finishUnloads();
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i]->onFrameEnd();
    }
    // Comes last, when no pass is walking the lists and indices may change.
    w.compactLists();
    w.routines.compact();
}

int Engine::run(int maxFrames, double maxSeconds) {
    int frames = 0;
    // A limit of zero or less means no limit. The tests come before the frame, so a quit that is
    // already set returns 0.
    while (!m_quit && (maxFrames <= 0 || frames < maxFrames) &&
           (maxSeconds <= 0.0 || Time::unscaledTimePrecise() < maxSeconds)) {
        runFrame();
        ++frames;
    }
    return frames;
}

// ---- lifecycle ----

void Engine::Impl::addToWorld(std::vector<std::unique_ptr<GameObject>>& built, Scene* scene) {
    // Raw pointers of this batch alone: an awake() may grow `objects`, which moves the owners but
    // not the objects.
    std::vector<GameObject*> added;
    added.reserve(built.size());
    for (auto& o : built) {
        o->m_inWorld = true;
        o->m_scene = scene;
        added.push_back(o.get());
        objects.push_back(std::move(o));
    }
    built.clear();
    // Every object of the batch exists before the first awake.
    for (GameObject* o : added) {
        // Tested at each object's turn, since an earlier awake() may have switched it off or
        // destroyed it.
        if (o->m_activeInHierarchy && !o->m_destroyPending) {
            activateObject(*o);
        }
    }
}

void Engine::Impl::activateObject(GameObject& object) {
    // The size is read on every round, so a component added by a hook is reached too.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        if (!object.m_activeInHierarchy) {
            return; // an earlier hook switched it off again
        }
        awakeAndEnable(*object.m_components[i]);
    }
}

void Engine::Impl::deactivateObject(GameObject& object) {
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (object.m_activeInHierarchy) {
            return;
        }
        // Deactivation ends the routines; disable() alone leaves them running.
        routines.stopAll(c);
        if (c.m_live) {
            disable(c);
        }
    }
}

void Engine::Impl::awakeAndEnable(Component& c) {
    if (!c.m_awoken) {
        // Set before the call, so a hook that activates the object again cannot cause a second
        // awake().
        c.m_awoken = true;
        c.awake();
    }
    // Checked after awake(), which may have disabled the component or, through setEnabled(),
    // already enabled it.
    if (c.m_enabled && !c.m_live && c.m_gameObject->m_activeInHierarchy) {
        enable(c);
    }
}

void Engine::Impl::enable(Component& c) {
    if (c.m_destroyed || c.m_gameObject->m_freed) {
        return; // going away: a destruction hook asked to switch it back on
    }
    // Live and listed before onEnable(), so a hook that disables the component at once finds slots
    // to clear.
    c.m_live = true;
    for (int k = 0; k < ListCount; ++k) {
        // Bit k belongs to list k: a type with update (1) and fixedUpdate (4) has bits 5 and joins
        // lists 0 and 2.
        if (c.m_hooks & (1u << k)) {
            c.m_listIndex[k] = static_cast<int>(lists[k].size());
            lists[k].push_back(&c);
        }
    }
    // Switching off and on before the first start queues it twice; runStarts() skips the second
    // entry by its m_started test.
    if (!c.m_started) {
        startQueue.push_back(&c);
    }
    c.onEnable();
}

void Engine::Impl::disable(Component& c) {
    c.m_live = false;
    for (int k = 0; k < ListCount; ++k) {
        if (c.m_listIndex[k] >= 0) {
            // Erasing the slot would shift the later ones and make a running pass skip a
            // component.
            lists[k][static_cast<std::size_t>(c.m_listIndex[k])] = nullptr;
            c.m_listIndex[k] = -1;
            listDirty[k] = true;
        }
    }
    c.onDisable();
}

void Engine::Impl::runStarts() {
    // Index loop: a start() may enable more components, which join this pass.
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i];
        // One that was disabled while waiting is passed over and dropped with the queue; enabling
        // it later queues it again.
        if (c && c->m_live && !c->m_started) {
            c->m_started = true;
            c->start();
        }
    }
    startQueue.clear();
}

void Engine::Impl::runList(List list) {
    static_assert(UpdateList == 0 && LateList == 1 && FixedList == 2, "lists follow the hook bits");
    std::vector<Component*>& l = lists[list];
    // Components enabled during the pass are appended; they wait for their start().
    for (std::size_t i = 0; i < l.size(); ++i) {
        Component* c = l[i];
        if (!c || !c->m_started) {
            continue;
        }
        switch (list) {
        case UpdateList: c->update(); break;
        case LateList: c->lateUpdate(); break;
        case FixedList: c->fixedUpdate(); break;
        default: break;
        }
    }
}

void Engine::Impl::compactLists() {
    for (int k = 0; k < ListCount; ++k) {
        if (!listDirty[k]) {
            continue;
        }
        listDirty[k] = false;
        auto& l = lists[k];
        std::erase(l, nullptr);
        for (std::size_t i = 0; i < l.size(); ++i) {
            // After [A, null, C] shrinks to [A, C], C's index must go from 2 to 1, or disabling C
            // would clear the wrong slot.
            l[i]->m_listIndex[k] = static_cast<int>(i);
        }
    }
}

// ---- destruction ----

namespace {
void markPending(GameObject& o, std::vector<GameObject*>& tree) {
    // Parents are listed before their children, so walking the list backwards frees children
    // first.
    tree.push_back(&o);
    for (Transform* child : o.transform().children()) {
        markPending(child->gameObject(), tree);
    }
}
} // namespace

void Engine::Impl::requestDestroy(GameObject& object) {
    if (!object.m_inWorld) {
        log::warning("cannot destroy " + object.name() + ": it belongs to a template");
        return;
    }
    if (object.isDestroyPending()) {
        return;
    }
    // Only the object is marked: its children are those it has when the destruction completes.
    object.m_destroyPending = true;
    // Queued as a reference, not a pointer, because the object may be gone with its parent before
    // its own turn comes.
    pendingObjects.push_back(object.ref());
}

void Engine::Impl::requestDestroy(Component& component) {
    if (!component.m_gameObject || !component.m_gameObject->m_inWorld) {
        log::warning("cannot destroy a component of a template");
        return;
    }
    if (component.m_destroyPending) {
        return;
    }
    component.m_destroyPending = true;
    pendingComponents.push_back(Ref<Component>(&component));
}

void Engine::Impl::completeDestructions() {
    // onDestroy may destroy more; a bounded number of rounds keeps a faulty loop from hanging.
    for (int round = 0; round < 64 && (!pendingObjects.empty() || !pendingComponents.empty()); ++round) {
        std::vector<Ref<Component>> components;
        // The swap leaves an empty queue for requests made by the hooks, which the next round
        // picks up, while this loop walks a list that cannot change.
        components.swap(pendingComponents);
        for (const auto& r : components) {
            if (Component* c = r.get()) {
                destroyComponentNow(*c);
            }
        }
        std::vector<Ref<GameObject>> roots;
        roots.swap(pendingObjects);
        for (const auto& r : roots) {
            if (GameObject* o = r.get()) {
                destroyTree(*o);
            }
        }
    }
}

// Works in three passes over the whole tree: everything is disabled before the first onDestroy(),
// so those hooks still find all its objects in place, and the systems hear of it last.
void Engine::Impl::runDestroyHooks(const std::vector<GameObject*>& tree) {
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            routines.stopAll(c);
            if (c.m_live) {
                disable(c);
            }
        }
    }
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            // A component that never had its awake() gets no onDestroy(). The flag is set before
            // the call and makes enable() and startRoutine() refuse it from then on.
            if (c.m_awoken && !c.m_destroyed) {
                c.m_destroyed = true;
                c.onDestroy();
            }
        }
    }
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < engine.m_systems.size(); ++i) {
            engine.m_systems[i]->onObjectDestroyed(*o);
        }
    }
}

void Engine::Impl::destroyTree(GameObject& root) {
    std::vector<GameObject*> tree;
    markPending(root, tree);
    runDestroyHooks(tree);
    // Objects added below the tree by those hooks go with it.
    std::vector<GameObject*> now;
    // The tree is walked again and compared with the first list. An object that a hook moved out
    // is still in that list and is destroyed all the same.
    markPending(root, now);
    std::vector<GameObject*> extra;
    for (GameObject* o : now) {
        if (std::find(tree.begin(), tree.end(), o) == tree.end()) {
            extra.push_back(o);
        }
    }
    if (!extra.empty()) {
        runDestroyHooks(extra);
        tree.insert(tree.end(), extra.begin(), extra.end());
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        o->m_destroyPending = true;
        // Set before the stops below, so that an onDisable() in this loop cannot enable a
        // component or start a routine here again.
        o->m_freed = true;
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            routines.stopAll(*c); // started by a hook after the first stop
            if (c->m_live) {
                disable(*c);
            }
            if (!c->m_started) {
                // The queue holds raw pointers, so a component that never started must be taken
                // out before it is freed. The slot is nulled because runStarts() may be walking
                // the queue by index.
                std::replace(startQueue.begin(), startQueue.end(), c, static_cast<Component*>(nullptr));
            }
        }
        o->m_transform.detach();
        // Children attached too late to be in `tree` are cut loose and live on, instead of
        // pointing to a freed parent. The loop relies on detach() taking the child off this list.
        while (!o->m_transform.m_children.empty()) {
            o->m_transform.m_children.back()->detach();
        }
    }
    // Memory is released in one sweep, after the whole tree is unlinked.
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->m_freed; });
}

void Engine::Impl::destroyComponentNow(Component& c) {
    GameObject& owner = *c.m_gameObject;
    routines.stopAll(c);
    if (c.m_live) {
        disable(c);
    }
    if (c.m_awoken && !c.m_destroyed) {
        c.m_destroyed = true;
        c.onDestroy();
    }
    // Repeated because onDisable() may have started a routine or switched the component back on
    // after the first stop.
    routines.stopAll(c);
    if (c.m_live) {
        disable(c);
    }
    if (!c.m_started) {
        std::replace(startQueue.begin(), startQueue.end(), &c, static_cast<Component*>(nullptr));
    }
    auto& list = owner.m_components;
    // This frees the component, so `c` must not be used after it; `owner` was fetched beforehand
    // for that reason.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
}

void Engine::Impl::destroyEverything() {
    pendingLoads.clear();
    for (const auto& o : objects) {
        // Only roots are requested, as their children go with them. The request just queues, so
        // `objects` does not change under the loop.
        if (!o->transform().parent()) {
            requestDestroy(*o);
        }
    }
    completeDestructions();
    // The lists and the queue hold raw pointers, so they are emptied before the objects that own
    // the components.
    for (auto& l : lists) {
        l.clear();
    }
    startQueue.clear();
    objects.clear();
    templates.clear();
}

} // namespace engine
