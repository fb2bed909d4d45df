// Hooks, activation, execution order and destruction: the moments the game's components rely on.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;

// One log shared by all the recording components, so the order of hooks across different objects
// can be checked as well as within one.
std::vector<std::string> g_calls;

// Records every hook as "<object>.<hook>".
class Recorder : public Behaviour {
public:
    // Optional extra work for a test to do inside a hook. They start empty, and an empty one is
    // skipped. FixedUpdate and LateUpdate have no such slot.
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void FixedUpdate() override { g_calls.push_back(gameObject().name() + ".FixedUpdate"); }
    void LateUpdate() override { g_calls.push_back(gameObject().name() + ".LateUpdate"); }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    // Logs first and runs the extra work second, so hooks set off by that work appear after the
    // one that caused them: when a's Update destroys b, the log reads "a.Update", "b.OnDisable",
    // "b.OnDestroy".
    void Record(const char* hook, const std::function<void(Recorder&)>& extra) {
        g_calls.push_back(gameObject().name() + "." + hook);
        if (extra) extra(*this);
    }
};

// Only Update, to test ordering without the noise of the other hooks.
template <int Order>
class Ordered : public Behaviour {
public:
    // Lower numbers update earlier. The value is part of the type, so each order a test needs is
    // its own instantiation.
    static constexpr int ExecutionOrder() { return Order; }
    void Update() override { g_calls.push_back(gameObject().name()); }
};

// A component with no hooks at all, for lookups and for counting what is left on an object.
class Plain : public Component {};

class LifecycleTest : public testing_support::HeadlessFixture {
protected:
    // The log is a global and outlives each test, so it is emptied here. Doing it after the base
    // set-up also drops anything logged during that.
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_calls.clear();
    }
    // Picks out one object's hooks and cuts its name off: with the prefix "a.", "a.Update" becomes
    // "Update". rfind with position 0 can match only at the start, and the dot in the prefix keeps
    // "a" from also matching "after".
    static std::vector<std::string> Calls(const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& c : g_calls) {
            if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(prefix.size()));
        }
        return out;
    }
};

TEST_F(LifecycleTest, HooksRunAwakeEnableStartThenUpdates) {
    GameObject::Create("a")->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame.
    EXPECT_THAT(Calls("a."), ElementsAre("Awake", "OnEnable"));
    // After the second frame 0.033 s have passed, which is beyond one fixed step but short of two
    // (0.04 s), so exactly one FixedUpdate appears, ahead of that frame's Update.
    StepFrames(2);
    // 1/60 s frames against 0.02 s fixed steps: the first frame has no fixed step yet.
    EXPECT_THAT(Calls("a."), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                         "FixedUpdate", "Update", "LateUpdate"));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    auto* go = GameObject::Create("a");
    // The object must be off before the component is added, or Awake and OnEnable would run inside
    // AddComponent.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    StepFrames(1);
    EXPECT_TRUE(Calls("a.").empty()) << "nothing runs on an inactive object";

    go->SetActive(true);
    StepFrames(2);
    EXPECT_THAT(Calls("a."), ElementsAre("Awake")) << "a disabled behaviour wakes, nothing more";

    r->SetEnabled(true);
    EXPECT_THAT(Calls("a."), ElementsAre("Awake", "OnEnable"));
    // This is the fourth frame: time goes from 0.05 s to 0.067 s and crosses the third fixed step
    // at 0.06 s. Start still comes before that FixedUpdate, though the behaviour was added three
    // frames earlier.
    StepFrames(1);
    EXPECT_THAT(Calls("a."),
                ElementsAre("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"));
}

TEST_F(LifecycleTest, ActivationReachesChildrenExactlyOnce) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", &parent->transform());
    auto* grandchild = GameObject::Create("g", &child->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    grandchild->AddComponent<Recorder>();
    // Turns the grandchild off in the hierarchy too, while its own switch stays on. The log is
    // cleared afterwards so that the hooks from building the tree and from this call do not count.
    child->SetActive(false);
    g_calls.clear();

    parent->SetActive(false);  // the child is already off: only the parent changes
    EXPECT_THAT(g_calls, ElementsAre("p.OnDisable"));
    // Sets the child's own switch without any hook, because what counts for hooks is whether the
    // whole chain of parents is on.
    child->SetActive(true);  // still under an inactive parent
    EXPECT_THAT(g_calls, ElementsAre("p.OnDisable"));
    EXPECT_FALSE(grandchild->activeInHierarchy());

    // One call now wakes three levels, parents before children, and each gets a single OnEnable
    // although the child was switched on separately before.
    parent->SetActive(true);
    EXPECT_THAT(g_calls, ElementsAre("p.OnDisable", "p.OnEnable", "c.OnEnable", "g.OnEnable"));
    EXPECT_TRUE(grandchild->activeInHierarchy());

    // Reparenting under an inactive object deactivates.
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    g_calls.clear();
    // The child's own switch is still on; it goes off because its new parent is, and it takes the
    // grandchild with it.
    child->transform().SetParent(&off->transform());
    EXPECT_THAT(g_calls, ElementsAre("c.OnDisable", "g.OnDisable"));
}

// The objects are created in an order that differs from the expected one, so creation order alone
// would fail. The two with order 0 show the tie-break: the one created first updates first.
TEST_F(LifecycleTest, UpdatesRunByExecutionOrderThenCreationOrder) {
    GameObject::Create("late")->AddComponent<Ordered<10>>();
    GameObject::Create("first-default")->AddComponent<Ordered<0>>();
    GameObject::Create("early")->AddComponent<Ordered<-25>>();
    GameObject::Create("second-default")->AddComponent<Ordered<0>>();
    GameObject::Create("middle")->AddComponent<Ordered<-10>>();
    StepFrames(1);
    EXPECT_THAT(g_calls, ElementsAre("early", "middle", "first-default", "second-default", "late"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>();
    spawner->onUpdate = [](Recorder& self) {
        // Makes the spawning happen once; otherwise the second frame would add another "spawned"
        // and mix its hooks into the same prefix. The lambda captures nothing, so it loses nothing
        // it needs when the slot is cleared under it.
        self.onUpdate = nullptr;
        GameObject::Create("spawned")->AddComponent<Recorder>();
    };
    // In the first frame the newcomer gets Start and LateUpdate but no Update, since it joined
    // while the updates were running. Its first Update comes in the second frame, after the
    // FixedUpdate.
    StepFrames(2);
    EXPECT_THAT(Calls("spawned."), ElementsAre("Awake", "OnEnable", "Start", "LateUpdate",
                                               "FixedUpdate", "Update", "LateUpdate"));
}

// A behaviour switched off or on by one that updates before it in the same frame: off, it is
// skipped from then on; on again (it had started), it is called later in that very frame.
TEST_F(LifecycleTest, SwitchingABehaviourDuringTheFramesUpdatesCountsFromThatMoment) {
    struct Case {
        const char* what;
        bool offBefore;  // switched off in an earlier frame
        std::function<void(Recorder&)> switchIt;
        std::vector<std::string> calls;  // the switched one's hooks in the frame
    };
    const Case cases[] = {
        {"off", false, [](Recorder& b) { b.SetEnabled(false); }, {"OnDisable"}},
        {"on again",
         true,
         [](Recorder& b) { b.SetEnabled(true); },
         {"OnEnable", "Update", "LateUpdate"}},
        {"off and on",
         false,
         [](Recorder& b) {
             b.SetEnabled(false);
             b.SetEnabled(true);
         },
         {"OnDisable", "OnEnable", "Update", "LateUpdate"}},
        {"its object off",
         false,
         [](Recorder& b) { b.gameObject().SetActive(false); },
         {"OnDisable"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both have the same execution order, so creating a first makes its Update run before b's.
        // That is what lets a switch b before b's turn.
        auto* a = GameObject::Create("a")->AddComponent<Recorder>();
        auto* b = GameObject::Create("b")->AddComponent<Recorder>();
        // Lets b start while it is on, so that the "on again" case finds a behaviour that has
        // started and expects no second Start.
        StepFrames(1);
        if (k.offBefore) b->SetEnabled(false);
        StepFrames(1);
        // Set only now, so the switch falls in the frame whose log is checked and not in the two
        // before it.
        a->onUpdate = [b, &k](Recorder& self) {
            Recorder* target = b;  // copied first: clearing onUpdate frees this lambda
            const Case* what = &k;
            self.onUpdate = nullptr;
            what->switchIt(*target);
        };
        g_calls.clear();
        StepFrames(1);
        std::vector<std::string> seen;
        for (const std::string& hook : Calls("b.")) {
            // A fixed step runs before the frame's updates, so b's FixedUpdate comes ahead of the
            // switch and tells nothing about it.
            if (hook != "FixedUpdate") seen.push_back(hook);
        }
        EXPECT_EQ(seen, k.calls);
        // Both go before the next case, which creates new objects with the same names; a leftover
        // b would log under the same prefix.
        DestroyImmediate(&a->gameObject());
        DestroyImmediate(&b->gameObject());
    }
}

TEST_F(LifecycleTest, DestroyInsideAHookIsSafeForTheRestOfTheFrame) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>();
    auto* b = GameObject::Create("b")->AddComponent<Recorder>();
    auto* c = GameObject::Create("c")->AddComponent<Recorder>();
    // Handles rather than pointers, because b and c are gone by the end of the test and a handle
    // can then be asked whether its target still exists.
    Ref<Recorder> refB(b), refC(c);
    StepFrames(1);
    g_calls.clear();
    // a destroys b at once and c at the end of the frame, from inside its Update.
    a->onUpdate = [&](Recorder&) {
        // b loses its turn in the very pass that is running: its OnDisable and OnDestroy come at
        // once, inside a's Update, and neither its Update nor its LateUpdate follows.
        DestroyImmediate(&refB->gameObject());
        // c is only marked, so it still gets its Update and LateUpdate and is torn down after the
        // last LateUpdate.
        Destroy(&refC->gameObject());
    };
    // Creating an object while another is being torn down must work too, and the new one must
    // outlive the frame, as the last check shows.
    b->onDestroy = [](Recorder&) { GameObject::Create("made-in-OnDestroy"); };
    StepFrames(1);
    EXPECT_THAT(g_calls, ElementsAre("a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update",
                                     "b.OnDisable", "b.OnDestroy", "c.Update", "a.LateUpdate",
                                     "c.LateUpdate", "c.OnDisable", "c.OnDestroy"));
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refC);
    EXPECT_NE(GameObject::Find("made-in-OnDestroy"), nullptr);
}

TEST_F(LifecycleTest, ObjectDestroyingItselfFromItsOwnUpdate) {
    auto* r = GameObject::Create("self")->AddComponent<Recorder>();
    // The call is the last thing the lambda does, since self must not be used once its object has
    // been destroyed. The teardown hooks run nested in Update, and no LateUpdate follows.
    r->onUpdate = [](Recorder& self) { DestroyImmediate(&self.gameObject()); };
    GameObject::Create("after")->AddComponent<Recorder>();
    StepFrames(2);
    EXPECT_THAT(Calls("self."),
                ElementsAre("Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"));
    // "after" comes later in the same pass, so it would miss its first Update if the removal of
    // "self" made the loop skip an entry.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "after.Update"), 2);
}

TEST_F(LifecycleTest, DestroyImmediateTearsDownChildrenFirstAndEmptiesRefs) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", &parent->transform());
    parent->AddComponent<Recorder>();
    auto* childRecorder = child->AddComponent<Recorder>();
    Ref<GameObject> refParent(parent), refChild(child);
    Ref<Recorder> refRecorder(childRecorder);
    // A handle converted to a base type must follow the same component and read empty along with
    // the original.
    Ref<Component> asBase = refRecorder;
    g_calls.clear();
    DestroyImmediate(parent);
    // Each object finishes both its hooks before its parent begins, so a parent's OnDestroy runs
    // when its children have already had theirs.
    EXPECT_THAT(g_calls, ElementsAre("c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"));
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refRecorder);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    // A new object may take the freed slot; the old handle still reads empty.
    auto* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(refParent);
    // The newcomer's own handle resolves to it, even if it sits where a destroyed object was.
    EXPECT_EQ(Ref<GameObject>(fresh).Get(), fresh);
}

TEST_F(LifecycleTest, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame) {
    auto* go = GameObject::Create("doomed");
    auto* r = go->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Destroy(go);
    Destroy(go);  // twice is harmless
    // Until the frame ends the object can still be reached through handles and pointers, but a
    // search by name no longer finds it.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->IsDestroying());
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
    StepFrames(1);
    EXPECT_FALSE(ref);
    (void)r;
    // Two requests still lead to a single teardown.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "doomed.OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    go->AddComponent<Plain>();
    // The component is hidden from GetComponent at once but goes on running until the end of the
    // frame: it still gets Start, Update and LateUpdate before OnDisable and OnDestroy.
    Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    StepFrames(1);
    EXPECT_THAT(Calls("a."), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                         "OnDisable", "OnDestroy"));
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_NE(go->GetComponent<Plain>(), nullptr);
}

// A component on an object that was never active has had no Awake, so it gets neither OnDisable
// nor OnDestroy: teardown hooks pair with the set-up hooks that really ran.
TEST_F(LifecycleTest, OnDestroyOnlyForComponentsThatWoke) {
    auto* go = GameObject::Create("sleeper");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    DestroyImmediate(go);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, DestroyDuringEventPublishingSkipsNoOneAndCallsNoOneDead) {
    Event<int> hub;
    std::vector<std::string> heard;
    struct Listener : Behaviour {
        Event<int>* hub = nullptr;
        std::vector<std::string>* heard = nullptr;
        std::function<void()> react;
        EventToken token = 0;
        void OnEnable() override {
            // The handler captures this, so the subscription must not outlive the listener.
            // OnDisable, which also runs on destruction, takes it back with the saved token.
            token = hub->Subscribe([this](int) {
                heard->push_back(gameObject().name());
                if (react) react();
            });
        }
        void OnDisable() override { hub->Unsubscribe(token); }
    };
    auto make = [&](const char* name) {
        auto* go = GameObject::Create(name);
        // Switched off while it is being wired up: OnEnable uses hub, which is still null when
        // AddComponent returns. Switching the object on again then subscribes it.
        go->SetActive(false);
        auto* l = go->AddComponent<Listener>();
        l->hub = &hub;
        l->heard = &heard;
        go->SetActive(true);
        return l;
    };
    auto* first = make("first");
    make("second");
    auto* third = make("third");
    // The first listener destroys the third at once and a new listener joins mid-publish.
    bool reacted = false;
    first->react = [&] {
        // Lets the reaction happen once. exchange returns the old value, so the first call sees
        // false and goes on; the second publish sees true and does not touch the destroyed third.
        if (std::exchange(reacted, true)) return;
        DestroyImmediate(&third->gameObject());
        make("late");
    };
    hub.Publish(1);
    // The third left before its turn and is not called. "late" joined during the publish and has
    // to wait for the next one.
    EXPECT_THAT(heard, ElementsAre("first", "second"));
    heard.clear();
    hub.Publish(2);
    EXPECT_THAT(heard, ElementsAre("first", "second", "late"));
    // The listeners unsubscribe when destroyed: do it while the hub still exists.
    for (GameObject* go : std::vector<GameObject*>(GameObject::AllObjects())) DestroyImmediate(go);
}

TEST_F(LifecycleTest, HandlersMayLeaveClearOrEvenDestroyTheEventTheyAreCalledBy) {
    std::vector<std::string> heard;
    Event<int> hub;
    EventToken self = 0;
    EventToken last = 0;
    // The handler takes self by reference because the token exists only once Subscribe has
    // returned; a copy would still hold 0.
    self = hub.Subscribe([&](int n) {
        heard.push_back("self " + std::to_string(n));
        hub.Unsubscribe(self);
        if (n == 1) hub.Publish(2);  // nested: the handler that left is not called again
    });
    hub.Subscribe([&](int n) { heard.push_back("middle " + std::to_string(n)); });
    last = hub.Subscribe([&](int n) {
        heard.push_back("last " + std::to_string(n));
        if (n == 3) hub.Clear();
    });
    hub.Publish(1);
    // The nested publish of 2 runs to its end before the outer one carries on with 1, which is why
    // both "2" entries come before "middle 1".
    EXPECT_THAT(heard, ElementsAre("self 1", "middle 2", "last 2", "middle 1", "last 1"));
    EXPECT_EQ(hub.SubscriberCount(), 2u);
    // A token that has been used up is refused, and so is one whose handler was removed by Clear,
    // as checked further down.
    EXPECT_FALSE(hub.Unsubscribe(self));
    heard.clear();
    hub.Publish(3);
    EXPECT_THAT(heard, ElementsAre("middle 3", "last 3"));
    EXPECT_FALSE(hub.HasSubscribers());
    EXPECT_FALSE(hub.Unsubscribe(last));
    hub.Publish(4);
    EXPECT_THAT(heard, ElementsAre("middle 3", "last 3"));

    // A handler that destroys the event ends the walk there.
    auto owned = std::make_unique<Event<>>();
    int after = 0;
    // The event is destroyed while its own Publish is on the stack, so Publish must notice this on
    // return and not go on to the second handler.
    owned->Subscribe([&] { owned.reset(); });
    owned->Subscribe([&] { ++after; });
    owned->Publish();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(after, 0);
}

// An event ended or replaced by a handler while publishes of it are nested keeps every running
// handler (and what it captured) alive until the outermost publish is over; a handler that
// throws leaves the event as usable as ever.
TEST_F(LifecycleTest, AnEventEndedOrReplacedByItsHandlersFreesNoRunningHandler) {
    std::vector<std::string> heard;
    auto owned = std::make_unique<Event<int>>();
    const std::string outer = "outer";  // copied into the handler: freed with it
    owned->Subscribe([&, outer](int n) {
        // With 1, this handler publishes 2 from inside itself. The second handler then destroys
        // the event, and control comes back here to read the captured string. That gives "outer 2"
        // and then "outer 1", and it works only if the captures outlive the event.
        if (n == 1) owned->Publish(2);
        heard.push_back(outer + " " + std::to_string(n));
    });
    owned->Subscribe([&](int n) {
        if (n == 2) owned.reset();
    });
    owned->Publish(1);
    EXPECT_EQ(owned, nullptr);
    EXPECT_THAT(heard, ElementsAre("outer 2", "outer 1"));

    heard.clear();
    Event<int> other;
    other.Subscribe([&](int n) { heard.push_back("other " + std::to_string(n)); });
    Event<int> hub;
    const std::string first = "first";
    hub.Subscribe([&, first](int n) {
        // The two handlers are replaced by one. The running walk has already passed the first
        // place and finds no second, so neither "second" nor "other" hears 1; the next publish
        // reaches "other" with 2.
        hub = other;  // the walk goes on over the new list, as far as it reaches
        heard.push_back(first + " " + std::to_string(n));
    });
    hub.Subscribe([&](int n) { heard.push_back("second " + std::to_string(n)); });
    hub.Publish(1);
    hub.Publish(2);
    EXPECT_THAT(heard, ElementsAre("first 1", "other 2"));

    heard.clear();
    auto throwing = std::make_unique<Event<>>();
    EventToken leaving = throwing->Subscribe([&] { heard.push_back("leaving"); });
    throwing->Subscribe([&] {
        // The removal is asked for during a publish that then ends by an exception. The count of 1
        // and the single "leaving" show that it still takes effect.
        throwing->Unsubscribe(leaving);
        throw std::runtime_error("handler failed");
    });
    EXPECT_THROW(throwing->Publish(), std::runtime_error);
    EXPECT_EQ(throwing->SubscriberCount(), 1u);
    EXPECT_THROW(throwing->Publish(), std::runtime_error);
    EXPECT_THAT(heard, ElementsAre("leaving"));
    throwing.reset();  // no publish is under way any more
}

TEST_F(LifecycleTest, TemplateWakesAfterTheWholeTreeIsBuilt) {
    struct Reader : Behaviour {
        // Tells the outcomes apart: -1 means Awake never ran, -2 that it found no child, 0 that it
        // ran before the child's value was set, and 7 that the whole tree was ready.
        int seen = -1;
        int value = 0;
        void Awake() override {
            auto* child = transform().Find("child");
            seen = child ? child->gameObject().GetComponent<Reader>()->value : -2;
        }
    };
    // AddComponent here must not wake anything yet. If it did, the root's Awake would run before
    // the child exists and leave -2.
    Template tmpl{"kitchen", [](GameObject& root) {
                      root.AddComponent<Reader>()->value = 1;
                      auto* child = GameObject::Create("child", &root.transform());
                      child->AddComponent<Reader>()->value = 7;  // set after AddComponent
                  }};
    Resources::Register(tmpl);
    GameObject* made = Instantiate(*Resources::Load("kitchen"), Vec3{1, 2, 3});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "kitchen");
    EXPECT_EQ(made->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(made->GetComponent<Reader>()->seen, 7);
    EXPECT_EQ(Resources::Load("missing"), nullptr);
}

// A copy made after others were freed takes the room of a freed one's name, and reads its own
// template's name whatever the lengths.
TEST_F(LifecycleTest, CopiesMadeAfterOthersWereFreedKeepTheirTemplatesNames) {
    // The names are 25, 66, 16 and 4 characters long, so a name stored in room left by another has
    // to cope with both longer and shorter ones. With no build function, the copy is a bare root.
    const Template templates[] = {
        {"SeaFish_BlackspotSeabream", nullptr},
        {"SeaFish_BlackspotSeabream_" + std::string(40, 'x'), nullptr},
        {"SeaFish_BlueTang", nullptr},
        {"Tang", nullptr},
    };
    std::vector<GameObject*> made;
    // The first round makes the copies afresh; the later two make them after others were freed.
    for (int round = 0; round < 3; ++round) {
        for (const Template& t : templates) made.push_back(Instantiate(t));
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->name(), templates[i].name) << round;
        }
        // Freed in another order than made, so each length lands in another's room.
        for (auto it = made.rbegin(); it != made.rend(); ++it) DestroyImmediate(*it);
        made.clear();
        StepFrames(1);
    }
}

TEST_F(LifecycleTest, ATemplateThatThrowsLeavesNothingBehind) {
    Template broken{"broken", [](GameObject& root) {
                        // Added before the throw, so there is something to take back. Its hooks
                        // stay silent, as waking waits until the build function has returned.
                        root.AddComponent<Recorder>();
                        throw std::runtime_error("no such mesh");
                    }};
    EXPECT_EQ(Instantiate(broken), nullptr);
    EXPECT_EQ(GameObject::Find("broken"), nullptr);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(log().Contains("template 'broken' failed: no such mesh"));
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    auto* r = GameObject::Create("thrower")->AddComponent<Recorder>();
    // Thrown after the hook is logged. The behaviour stays enabled, so it throws again in the
    // second frame and the message is counted twice.
    r->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    GameObject::Create("next")->AddComponent<Recorder>();
    StepFrames(2);
    EXPECT_EQ(log().Count("Exception in Update of 'thrower': boom"), 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "next.Update"), 2);
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksAreNotInTheFrame) {
    struct Idle : Component {};
    struct Ticking : Behaviour {
        void Update() override {}
    };
    EXPECT_EQ(HookMaskOf<Idle>(), 0u);
    // Recorder overrides more hooks than these, but the mask covers just the three that run in
    // frames; Awake, Start and the rest add no bit.
    EXPECT_EQ(HookMaskOf<Recorder>(), kHookUpdate | kHookFixedUpdate | kHookLateUpdate);
    EXPECT_EQ(HookMaskOf<Ticking>(), kHookUpdate);
}

// A side interface a component may also implement, as pointer handlers do.
struct Greeter {
    // Greeter is not a component itself, so a lookup by this type has to go by what the object
    // really is and not by its component base.
    virtual ~Greeter() = default;
    virtual int Greeting() const = 0;
};

TEST_F(LifecycleTest, LookupByTypeFindsBasesInterfacesAndOnlyWhatIsThere) {
    struct Base : Behaviour {};
    struct Derived : Base {
        int id = 0;
    };
    struct Friendly : Component, Greeter {
        int Greeting() const override { return 42; }
    };
    auto* go = GameObject::Create("mixed");
    auto* plain = go->AddComponent<Plain>();
    auto* derived = go->AddComponent<Derived>();
    auto* friendly = go->AddComponent<Friendly>();
    auto* other = GameObject::Create("other");
    other->AddComponent<Base>();
    // Asked twice: the second answer comes from what the first one learned.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(go->GetComponent<Plain>(), plain);
        EXPECT_EQ(go->GetComponent<Base>(), derived);
        EXPECT_EQ(go->GetComponent<Derived>(), derived);
        // Plain and Friendly derive straight from Component, so Derived is the one match for
        // Behaviour.
        EXPECT_EQ(go->GetComponent<Behaviour>(), derived);
        // Greeter is Friendly's second base, so the pointer must lead to that part of the object.
        // The cast gives the same view for the comparison.
        EXPECT_EQ(go->GetComponent<Greeter>(), static_cast<Greeter*>(friendly));
        EXPECT_EQ(go->GetComponent<Greeter>()->Greeting(), 42);
        EXPECT_EQ(go->GetComponents<Component>().size(), 3u);
        EXPECT_EQ(other->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(other->GetComponent<Greeter>(), nullptr);
        EXPECT_NE(other->GetComponent<Base>(), nullptr);
    }
    // The removal is deferred, yet lookups must skip the component at once, even after earlier
    // answers for the same type were found.
    Destroy(derived);
    EXPECT_EQ(go->GetComponent<Base>(), nullptr);
}

TEST_F(LifecycleTest, FindsComponentsOnChildrenParentsAndTheScene) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", &root->transform());
    auto* leaf = GameObject::Create("leaf", &mid->transform());
    auto* onLeaf = leaf->AddComponent<Recorder>();
    auto* onRoot = root->AddComponent<Plain>();
    leaf->SetTag("Fish");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onLeaf);
    EXPECT_EQ(leaf->GetComponentInParent<Plain>(), onRoot);
    EXPECT_EQ(GameObject::FindWithTag("Fish"), leaf);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), onLeaf);
    // Leaf's own switch stays on, but with its parent off it counts as inactive, and searches pass
    // it by unless true is given to include inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), onLeaf);
    EXPECT_TRUE(GameObject::FindObjectsOfType<Recorder>().empty());
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 1u);
    // A path names one child per level, and it is followed even through the inactive mid.
    EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
}

}  // namespace
