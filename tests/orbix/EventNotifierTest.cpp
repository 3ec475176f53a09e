/*
 * Checks how events travel from a post to the registered handlers. A post with zero delay calls
 * the matching handlers before it returns; any other delay puts the event in a list that update()
 * counts down and delivers from. Recorders write what they receive into one shared journal, so the
 * tests can compare both content and order. The first group drives its own notifier by hand, the
 * last group uses the application's shared notifier through controllers, views and director
 * frames. Handlers don't keep their targets alive, so the tests must hold them for as long as
 * events can arrive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/Value.h"
#include "orbix/OXApplication.h"
#include "orbix/OXController.h"
#include "orbix/OXDefaultEvent.h"
#include "orbix/OXDefaultEventHandler.h"
#include "orbix/OXDefaultEventNotifier.h"
#include "orbix/OXView.h"
#include "support/TestEnv.h"

namespace {

using orbix::OXDefaultEvent;
using orbix::OXDefaultEventHandler;
using orbix::OXDefaultEventNotifier;
using orbix::OXEvent;

using Journal = std::vector<std::string>;

// A handler target: writes "name:id" for every event it gets, then runs an optional reaction.
struct Recorder : engine::Ref {
    std::string name;
    Journal* journal = nullptr;
    // Runs after the journal entry is written, so events posted from inside it appear after the
    // event that caused them.
    std::function<void(OXEvent*)> reaction;
    // Receives the arguments passed to createObject(), which is how each recorder gets its name
    // and journal.
    bool init(const std::string& n, Journal* j) {
        name = n;
        journal = j;
        return true;
    }
    void onEvent(OXEvent* event) {
        journal->push_back(name + ":" + std::to_string(event->getId()));
        if (reaction) reaction(event);
    }
};

class EventNotifier : public testenv::EngineTest {
protected:
    // The engine environment is set up first, because the notifier is created inside it.
    void SetUp() override {
        EngineTest::SetUp();
        notifier_ = OXDefaultEventNotifier::create();
    }
    Recorder* target(const std::string& name) {
        Recorder* r = engine::createObject<Recorder>(name, &journal_);
        // This is the reference that keeps the recorder alive, since the handler stores its target
        // without retaining it.
        keep_.push_back(r);
        return r;
    }
    // Registers the way the controller does: the factory's reference is given back afterwards.
    Recorder* catchAll(const std::string& name, int order = 0) {
        return add(OXDefaultEventHandler::create(order, target(name), ox_event_selector(Recorder::onEvent)));
    }
    Recorder* byId(const std::string& name, int id, int order = 0) {
        return add(OXDefaultEventHandler::createByEventId(id, order, target(name),
                                                          ox_event_selector(Recorder::onEvent)));
    }
    Recorder* byType(const std::string& name, int type, int order = 0) {
        return add(OXDefaultEventHandler::createByEventType(type, order, target(name),
                                                            ox_event_selector(Recorder::onEvent)));
    }
    // Registering makes the list retain the handler, so the factory's reference can be released at
    // once. The target is returned so that a test can attach a reaction to it.
    Recorder* add(OXDefaultEventHandler* handler) {
        notifier_->registerHandler(handler);
        Recorder* r = static_cast<Recorder*>(handler->getHandlerObj());
        handler->release();
        return r;
    }
    void post(int id, int type, float delay) {
        notifier_->notifyEvent(OXDefaultEvent::create(id, type, nullptr, delay, nullptr));
    }

    // Shared by all recorders of a test, which makes the order between different handlers visible.
    Journal journal_;
    engine::RefPtr<OXDefaultEventNotifier> notifier_;
    std::vector<engine::RefPtr<Recorder>> keep_;
};

TEST_F(EventNotifier, ZeroDelayIsDeliveredBeforeThePostReturnsAndReentrantPostsNestInside) {
    Recorder* r = catchAll("all");
    r->reaction = [&](OXEvent* event) {
        // The id check ends the recursion: event 2 reaches the same handler but posts nothing
        // more.
        if (event->getId() == 1) post(2, 1, 0);
    };
    post(1, 1, 0);
    EXPECT_EQ(journal_, (Journal{"all:1", "all:2"}));
    // Immediate events leave nothing behind in the waiting list, not even the nested one.
    EXPECT_EQ(notifier_->getEventList()->count(), 0u);
}

TEST_F(EventNotifier, DelayedEventsAreDeliveredInTheUpdateThatUsesUpTheirDelay) {
    struct Case {
        const char* name;
        float delay;
        int deliveredInUpdate;  // 1-based
    };
    const Case cases[] = {
        {"0.5 s over 0.2 s frames: 0.3, 0.1, then 0", 0.5f, 3},
        {"negative delay waits one update", -1.0f, 1},
        {"exactly one frame", 0.2f, 1},
        {"just over one frame", 0.21f, 2},
    };
    for (const Case& c : cases) {
        journal_.clear();
        // A new notifier per case drops the handler of the previous case; otherwise a delivery
        // would be journaled more than once and the size check below would fail.
        engine::RefPtr<OXDefaultEventNotifier> fresh = OXDefaultEventNotifier::create();
        notifier_ = fresh;
        catchAll("h");
        post(9, 1, c.delay);
        EXPECT_TRUE(journal_.empty()) << c.name << ": not at once";
        int deliveredAt = 0;
        // The limit of five updates lets a case that never delivers end with deliveredAt at 0
        // instead of looping forever.
        for (int update = 1; update <= 5 && deliveredAt == 0; ++update) {
            notifier_->update(0.2f);
            if (!journal_.empty()) deliveredAt = update;
        }
        EXPECT_EQ(deliveredAt, c.deliveredInUpdate) << c.name;
        EXPECT_EQ(journal_.size(), 1u) << c.name;
        EXPECT_EQ(notifier_->getEventList()->count(), 0u) << c.name;
    }
}

TEST_F(EventNotifier, WaitingEventKeepsItsRemainingDelay) {
    catchAll("h");
    auto* event = OXDefaultEvent::create(3, 1, nullptr, 0.5f, nullptr);
    notifier_->notifyEvent(event);
    notifier_->update(0.2f);
    EXPECT_NEAR(event->getDelayTime(), 0.3f, 1e-6);
    notifier_->update(0.2f);
    EXPECT_NEAR(event->getDelayTime(), 0.1f, 1e-6);
    notifier_->update(0.2f);
    // The last frame takes 0.2 from a remaining 0.1, and the delay ends at exactly zero rather
    // than at -0.1.
    EXPECT_EQ(event->getDelayTime(), 0.0f);
}

TEST_F(EventNotifier, SecondDelayedEventWithAWaitingIdIsDroppedUntilTheFirstIsDelivered) {
    catchAll("h");
    auto* first = OXDefaultEvent::create(4, 1, nullptr, 0.1f, nullptr);
    notifier_->notifyEvent(first);
    // Only the id decides: this event is dropped although its type differs and its delay is
    // shorter, and it does not replace or speed up the one already waiting.
    notifier_->notifyEvent(OXDefaultEvent::create(4, 2, nullptr, 0.05f, nullptr));
    post(5, 1, 0.1f);  // another id is welcome
    ASSERT_EQ(notifier_->getEventList()->count(), 2u);
    EXPECT_EQ(notifier_->getEventList()->objectAtIndex(0), first);
    // A zero-delay event with the same id is not held back.
    post(4, 1, 0);
    EXPECT_EQ(journal_, (Journal{"h:4"}));

    notifier_->update(0.1f);
    // The first entry comes from the immediate event. The update then delivers 4 before 5, in the
    // order they were posted.
    EXPECT_EQ(journal_, (Journal{"h:4", "h:4", "h:5"}));
    post(4, 1, 0.1f);
    EXPECT_EQ(notifier_->getEventList()->count(), 1u) << "accepted again once the first has gone";
}

// An event leaves the list after its handlers have run, so its id still counts as waiting during
// delivery. A handler that wants to repeat itself with a delay can't reuse the id from inside its
// own callback.
TEST_F(EventNotifier, RepostingTheSameIdFromItsOwnDelayedDeliveryIsLost) {
    Recorder* r = catchAll("h");
    int reposts = 0;
    r->reaction = [&](OXEvent* event) {
        if (event->getId() == 6) {
            ++reposts;
            post(6, 1, 0.1f);  // the delivered event is still in the list: refused
            post(7, 1, 0.1f);  // a different id waits for the next update
        }
    };
    post(6, 1, 0.1f);
    notifier_->update(0.1f);
    EXPECT_EQ(reposts, 1);
    EXPECT_EQ(journal_, (Journal{"h:6"}));
    ASSERT_EQ(notifier_->getEventList()->count(), 1u);
    EXPECT_EQ(static_cast<OXEvent*>(notifier_->getEventList()->objectAtIndex(0))->getId(), 7);
    notifier_->update(0.1f);
    EXPECT_EQ(journal_, (Journal{"h:6", "h:7"}));
    // A long update shows that the refused event was lost and not just postponed: nothing arrives
    // and the count stays at 1.
    notifier_->update(1.0f);
    EXPECT_EQ(reposts, 1);
}

TEST_F(EventNotifier, HandlersPostingDelayedEventsToEachOtherDoNotSpinWithinOneUpdate) {
    Recorder* r = catchAll("h");
    r->reaction = [&](OXEvent* event) { post(event->getId() == 1 ? 2 : 1, 1, 0.01f); };
    post(1, 1, 0.01f);
    // The step of 1.0 is far longer than the 0.01 delay, yet event 2, posted during this update,
    // waits for the next one. Without that rule the two ids would trigger each other endlessly
    // here.
    notifier_->update(1.0f);
    EXPECT_EQ(journal_, (Journal{"h:1"}));
    notifier_->update(1.0f);
    EXPECT_EQ(journal_, (Journal{"h:1", "h:2"}));
}

// The order value is stored with the handler but does not sort the list: "system" has the lowest
// order, -5, and still runs after the two handlers registered before it.
TEST_F(EventNotifier, HandlersRunInRegistrationOrderWhateverTheirOrderValues) {
    byType("button", 2, 0);
    catchAll("all", 1);
    byType("system", 1, -5);
    byId("five", 5, 9);
    // "button" matches by type 2 and "all" takes everything; "system" wants type 1 and "five"
    // wants id 5, so both stay out.
    post(3, 2, 0);
    EXPECT_EQ(journal_, (Journal{"button:3", "all:3"}));

    // The id test and the type test are independent: a by-id handler also takes type -1 events,
    // a by-type handler also takes id -1 events.
    journal_.clear();
    // "five" was created without a type, which is stored as -1, and that equals the event's type.
    // One matching test is enough, although the id is 7 and not 5.
    post(7, -1, 0);
    EXPECT_EQ(journal_, (Journal{"all:7", "five:7"}));
    journal_.clear();
    // The by-type handlers hold -1 as their id, so "button" matches on the id although its type is
    // 2. "five" fails both tests.
    post(-1, 1, 0);
    EXPECT_EQ(journal_, (Journal{"button:-1", "all:-1", "system:-1"}));
    journal_.clear();
    // "system" matches by type and "five" by id, each through its own test.
    post(5, 1, 0);
    EXPECT_EQ(journal_, (Journal{"all:5", "system:5", "five:5"}));
}

TEST_F(EventNotifier, HandlerRegisteredDuringDeliveryIsOfferedTheSameEvent) {
    Recorder* r = catchAll("first");
    r->reaction = [&](OXEvent*) {
        // The list is read while delivery is under way, so a handler appended by a running handler
        // is still reached for the current event. The count check keeps a later event from adding
        // another one.
        if (notifier_->getEventHandlerList()->count() == 1) catchAll("late");
    };
    post(8, 1, 0);
    EXPECT_EQ(journal_, (Journal{"first:8", "late:8"}));
}

TEST_F(EventNotifier, NullsAreIgnoredAndHandlersAreKeptByTheList) {
    notifier_->registerHandler(nullptr);
    notifier_->notifyEvent(nullptr);
    EXPECT_EQ(notifier_->getEventHandlerList()->count(), 0u);
    auto* handler =
        OXDefaultEventHandler::createByEventId(4, 2, target("x"), ox_event_selector(Recorder::onEvent));
    EXPECT_EQ(handler->getReferenceCount(), 1u) << "factories hand back an owned, not autoreleased, handler";
    EXPECT_EQ(handler->getEventId(), 4);
    // A by-id handler reports -1 as its type, the value that stands for no type given.
    EXPECT_EQ(handler->getEventType(), -1);
    EXPECT_EQ(handler->getOrder(), 2);
    notifier_->registerHandler(handler);
    EXPECT_EQ(handler->getReferenceCount(), 2u);
    // Gives back the factory's reference; the one taken by the list remains and keeps the handler
    // alive.
    handler->release();
}

TEST_F(EventNotifier, EventCarriesItsValuesWithoutRetainingSenderOrArgument) {
    engine::Integer* sender = engine::Integer::create(1);
    int payload = 42;
    OXDefaultEvent* event = OXDefaultEvent::create(23, 2, sender, 0.5f, &payload);
    EXPECT_EQ(event->getId(), 23);
    EXPECT_EQ(event->getType(), 2);
    EXPECT_EQ(event->getSender(), sender);
    EXPECT_FLOAT_EQ(event->getDelayTime(), 0.5f);
    EXPECT_EQ(event->getArg(), &payload);
    // The count is unchanged by the event, so whoever posts with a delay must keep the sender and
    // the argument alive until delivery.
    EXPECT_EQ(sender->getReferenceCount(), 1u);
}

// The shared notifier, as controllers, views and the frame loop see it.
class SharedNotifier : public testenv::EngineTest {};

struct TestController : orbix::OXController {
    Journal journal;
    // Registers a catch-all handler first and a handler for type 2 second. An event of type 2
    // therefore reaches both, with the "event" entry ahead of the "button" entry.
    bool init() {
        registerHandler(1, this, ox_event_selector(TestController::processEvent));
        registerHandlerByEventType(2, 0, this, ox_event_selector(TestController::processButton));
        return true;
    }
    void processEvent(OXEvent* event) { journal.push_back("event " + std::to_string(event->getId())); }
    void processButton(OXEvent* event) { journal.push_back("button " + std::to_string(event->getId())); }
};

struct TestView : orbix::OXView {};

TEST_F(SharedNotifier, ControllerAndViewShareTheApplicationsNotifierAndFramesDeliverDelayedEvents) {
    // Handler targets are not retained: the test keeps the controller past the frames' drains.
    engine::RefPtr<TestController> controller = engine::createObject<TestController>();
    TestView view;
    orbix::OXEventNotifier* shared = orbix::OXApplication::getInstance()->getSharedEventNotifier();
    EXPECT_EQ(controller->getEventNotifier(), shared);
    EXPECT_EQ(view.getEventNotifier(), shared);
    EXPECT_EQ(orbix::OXApplication::getInstance(), orbix::OXApplication::getInstance());

    // Posted by the view with zero delay, so the controller has both entries by the time this call
    // returns.
    view.notify(19, 2, nullptr, 0, nullptr);
    EXPECT_EQ(controller->journal, (Journal{"event 19", "button 19"}));

    // The notifier's update runs in every frame of the director.
    controller->journal.clear();
    view.notify(2, 1, nullptr, 0.25f, nullptr);
    engine::Director* director = engine::Director::getInstance();
    // The first frame leaves 0.05 of the 0.25 delay, and the second uses it up. The event has type
    // 1, so the button handler is not called.
    director->stepFrame(0.2f);
    EXPECT_TRUE(controller->journal.empty());
    director->stepFrame(0.2f);
    EXPECT_EQ(controller->journal, (Journal{"event 2"}));

    // This form takes a finished event instead of its separate values. The last entry is the
    // button one, because that handler was registered second.
    controller->notify(orbix::OXDefaultEvent::create(4, 2, nullptr, 0, nullptr));
    EXPECT_EQ(controller->journal.back(), "button 4");
}

TEST_F(SharedNotifier, NotifierUpdateRunsAtPriorityOneBetweenDefaultAndLaterUpdates) {
    engine::RefPtr<TestController> controller = engine::createObject<TestController>();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Each update notes how many deliveries the controller has seen when it runs.
    std::vector<size_t> seen;
    // Their addresses merely identify the two scheduled updates; the values are not used.
    int before = 0, after = 0;
    scheduler->scheduleUpdate(&before, 0, false, [&](float) { seen.push_back(controller->journal.size()); });
    scheduler->scheduleUpdate(&after, 2, false, [&](float) { seen.push_back(controller->journal.size()); });
    controller->notify(5, 1, nullptr, 0.1f, nullptr);
    engine::Director::getInstance()->stepFrame(0.1f);
    // The update at priority 0 runs before the delivery and sees an empty journal; the one at
    // priority 2 sees one entry. The notifier's own update must therefore run between them.
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1}));
    // The callbacks refer to local variables of this test, so they are taken off the scheduler
    // before those go out of scope.
    scheduler->unscheduleUpdate(&before);
    scheduler->unscheduleUpdate(&after);
}

}  // namespace
