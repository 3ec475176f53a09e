/*
 * Checks how GameModel hands news to listener records: which records hear it, in what order, and
 * what happens when a record joins or its owner dies during delivery. A record pairs a handler
 * object with callbacks for the kinds of news it wants, and the handlers here append to a log
 * vector owned by the test. A test registers records, fires news on the model and compares the log
 * with the expected sequence. Other tests follow the handle that subscribe returns, whose end
 * takes the record out of the model's list. The last test watches the sounds that news queue,
 * through a recording audio player.
 */
#include <functional>
#include <memory>

#include "ModelFixture.h"
#include "engine/AudioPlayer.h"

namespace modeltest {
namespace {

// Notes every call with the handler's name, so order and count can be checked.
class Screen : public engine::Ref {
public:
    bool init(std::string name, std::vector<std::string>* log) {
        name_ = std::move(name);
        log_ = log;
        return true;
    }
    // The argument shapes the entry: an Integer 3 sent to "first" logs "first 3", another object
    // logs "first dict", and null logs just "first". A dynamic_cast of null gives null, so null
    // needs no check before the cast.
    void onNews(engine::Ref* argument) {
        auto* id = dynamic_cast<engine::Integer*>(argument);
        log_->push_back(name_ +
                        (id ? " " + std::to_string(id->getValue()) : std::string(argument ? " dict" : "")));
    }
    // Registers one more screen while the news is being told.
    void onNewsAddingAnother(engine::Ref* argument) {
        onNews(argument);
        // Without this check each further piece of news would register one more record and the log
        // would grow with every call.
        if (!late_) {
            // The new screen writes to the same log, so its entries fall in line with those of the
            // screen that made it.
            late_ = engine::createObject<Screen>(std::string("late"), log_);
            NotificationListener* l = NotificationListener::create();
            l->setHandlerObj(late_);
            l->setShowNotification(listenerCallback(&Screen::onNews));
            GameModel::getInstance()->addListener(l);
        }
    }

private:
    std::string name_;
    // Borrowed from the test, which must keep the vector alive for as long as the handler can be
    // called.
    std::vector<std::string>* log_ = nullptr;
    engine::RefPtr<Screen> late_;
};

// Holds its subscription as a member, as the game's screens do, and can drop another owner
// while the news is told.
class Owner : public engine::Ref {
public:
    bool init(std::string name, std::vector<std::string>* log) {
        name_ = std::move(name);
        log_ = log;
        NotificationListener* l = NotificationListener::create();
        l->setHandlerObj(this);
        l->setShowNotification(listenerCallback(&Owner::onNews));
        // Keeping the handle as a member ties the record to this object's life: when the object is
        // destroyed the handle goes with it, and the model stops calling a handler that no longer
        // exists.
        subscription_ = GameModel::getInstance()->subscribe(l);
        return true;
    }
    void onNews(engine::Ref*) {
        log_->push_back(name_);
        // If this is the last reference, the victim is destroyed right here, inside the model's
        // delivery, and its own subscription ends with it.
        victim_ = nullptr;
    }
    // The owner to let go of at the next news. It is null for an owner that drops nobody, and
    // clearing it then does nothing.
    engine::RefPtr<Owner> victim_;

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
    ListenerSubscription subscription_;
};

class ListenerTest : public ModelTest {
protected:
    // screens_ keeps a reference to the new screen for the length of the test, so callers may use
    // the returned pointer without holding one themselves.
    Screen* screen(const char* name) {
        Screen* s = engine::createObject<Screen>(std::string(name), &log_);
        screens_.emplace_back(s);
        return s;
    }
    std::vector<std::string> log_;
    // Declared after log_, so the screens are released before the vector they write to is
    // destroyed.
    std::vector<engine::RefPtr<Screen>> screens_;
};

TEST_F(ListenerTest, EachNewsReachesTheRecordsOfItsClassInOrder) {
    GameModel* m = fixtureModel();
    // One callback serves every record below. The setter it is stored through decides which news
    // triggers it, and the handler object decides whose name is logged.
    auto news = listenerCallback(&Screen::onNews);
    GameListener* game = GameListener::create();
    game->setHandlerObj(screen("scene"));
    game->setUpgradeAtmFace(news);
    game->setCoinOut(news);
    m->addListener(game);
    UpgradeListener* board = UpgradeListener::create();
    board->setHandlerObj(screen("board"));
    board->setChangeCharacter(news);
    m->addListener(board);
    NotificationListener* first = NotificationListener::create();
    first->setHandlerObj(screen("first"));
    first->setShowNotification(news);
    first->setRemoveNotification(news);
    m->addListener(first);
    NotificationListener* second = NotificationListener::create();
    second->setHandlerObj(screen("second"));
    second->setShowNotification(news);
    m->addListener(second);
    GUIListener* hud = GUIListener::create();
    hud->setHandlerObj(screen("hud"));
    hud->setShowAchievementNoti(news);
    m->addListener(hud);

    m->fireUpgradeAtmFace();
    m->fireChangeCharacter();
    m->fireShowNotification(3);
    // Only "first" set a callback for removal, so "second" adds nothing although it heard the news
    // before: the log gains one "first 3" here.
    m->fireRemoveNotification(3);
    m->fireShowAchievementNoti(7);
    // The coin is null, yet the handler still gets an argument that is not an Integer, hence
    // "scene dict" and not "scene".
    m->fireCoinsOut(nullptr);
    EXPECT_EQ(log_, (std::vector<std::string>{"scene", "board", "first 3", "second 3", "first 3", "hud 7",
                                              "scene dict"}));
}

TEST_F(ListenerTest, RecordsWithoutAHandlerOrCallbackAreSkipped) {
    GameModel* m = fixtureModel();
    NotificationListener* noHandler = NotificationListener::create();
    noHandler->setShowNotification(listenerCallback(&Screen::onNews));
    m->addListener(noHandler);
    NotificationListener* noCallback = NotificationListener::create();
    // This record has a handler but no callback for the news, the reverse of noHandler, so
    // "silent" must not show up in the log.
    noCallback->setHandlerObj(screen("silent"));
    m->addListener(noCallback);
    NotificationListener* twice = NotificationListener::create();
    twice->setHandlerObj(screen("twice"));
    twice->setShowNotification(listenerCallback(&Screen::onNews));
    m->addListener(twice);
    // Adding a record again does not merge it with the first entry: a single fire reaches its
    // handler twice.
    m->addListener(twice);
    m->fireShowNotification(10);
    EXPECT_EQ(log_, (std::vector<std::string>{"twice 10", "twice 10"}));
}

TEST_F(ListenerTest, ARecordAddedDuringTheNewsHearsItToo) {
    GameModel* m = fixtureModel();
    NotificationListener* l = NotificationListener::create();
    l->setHandlerObj(screen("board"));
    l->setShowNotification(listenerCallback(&Screen::onNewsAddingAnother));
    m->addListener(l);
    // The delivery must reach a record appended while it is running, so one fire logs both
    // screens. The late screen uses plain onNews and registers nobody further.
    m->fireShowNotification(9);
    EXPECT_EQ(log_, (std::vector<std::string>{"board 9", "late 9"}));
}

TEST_F(ListenerTest, AnOwnerThatIsGoneIsNeverCalledAgainNorKeptInTheList) {
    GameModel* m = fixtureModel();
    // Later counts are compared with this one, so the test does not depend on the list being empty
    // at the start.
    const size_t before = m->getListeners()->count();
    engine::RefPtr<Owner> first;
    {
        // Draining the pool at the end of the block leaves the RefPtr as the test's only hold on
        // the owner. Otherwise the pool would keep the object alive and clearing the RefPtr would
        // not destroy it.
        engine::ScopedAutoreleasePool pool;
        first = engine::createObject<Owner>(std::string("first"), &log_);
    }
    {
        engine::RefPtr<Owner> second;
        {
            engine::ScopedAutoreleasePool pool;
            second = engine::createObject<Owner>(std::string("second"), &log_);
        }
        m->fireShowNotification(1);
        EXPECT_EQ(m->getListeners()->count(), before + 2);
        // The first owner holds the last reference to the second once this scope ends, and lets
        // go of it while the news is being told: the second, already freed, must not hear it.
        first->victim_ = second;
    }
    // "first" logs its name and then frees "second", whose record leaves the list before its turn
    // comes. The log grows by one entry and the count drops from before + 2 to before + 1.
    m->fireShowNotification(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(m->getListeners()->count(), before + 1);
    // This ends the remaining subscription outside any delivery; news 3 then finds neither owner,
    // and the log stays at three entries.
    first = nullptr;
    m->fireShowNotification(3);
    EXPECT_EQ(log_.size(), 3u);
    EXPECT_EQ(m->getListeners()->count(), before);
}

TEST_F(ListenerTest, AMovedSubscriptionIsEndedOnceByItsLastHolder) {
    GameModel* m = fixtureModel();
    NotificationListener* l = NotificationListener::create();
    l->setHandlerObj(screen("board"));
    l->setShowNotification(listenerCallback(&Screen::onNews));
    ListenerSubscription held = m->subscribe(l);
    ListenerSubscription moved = std::move(held);
    // The move left held empty, so neither resetting it nor assigning an empty handle over it may
    // end the subscription: news 4 still arrives.
    held.reset();
    held = ListenerSubscription();
    m->fireShowNotification(4);
    // Assigning over the live handle ends its subscription. The reset that follows finds nothing
    // left to end, and news 5 goes unheard.
    moved = ListenerSubscription();
    moved.reset();
    m->fireShowNotification(5);
    EXPECT_EQ(log_, (std::vector<std::string>{"board 4"}));
}

TEST_F(ListenerTest, ASubscriptionMayEndAfterTheModelIsGone) {
    fixtureModel();
    engine::RefPtr<NotificationListener> record;
    ListenerSubscription held;
    {
        engine::ScopedAutoreleasePool pool;
        record = NotificationListener::create();
        record->setHandlerObj(screen("board"));
        held = model()->subscribe(record);
    }
    // The model goes first, so the handle has to end its subscription without the list it was made
    // for.
    GameModel::destroyInstance();
    held.reset();
    // The record has lost its handler by now and can no longer call the screen. The one reference
    // left is the test's own record variable.
    EXPECT_EQ(record->getHandlerObj(), nullptr);
    EXPECT_EQ(record->getReferenceCount(), 1u) << "the list it was in let go of it";
}

TEST_F(ListenerTest, ThreeNewsPlayTheirOwnSoundEvenWithNobodyListening) {
    auto player = std::make_unique<engine::RecordingAudioPlayer>();
    // setInstance takes over the unique_ptr, so the raw pointer for reading the calls has to be
    // fetched before the move.
    engine::RecordingAudioPlayer* audio = player.get();
    engine::AudioPlayer::setInstance(std::move(player));
    GameModel* m = fixtureModel();
    SoundModel* sound = SoundModel::getInstance();
    // Runs the queue once beforehand, so that sounds queued during the setup are not counted for
    // the first piece of news.
    sound->update(0);
    // The effects one piece of news plays, by file name, once the sound queue has run.
    auto played = [&](const std::function<void()>& news) {
        audio->clearCalls();
        news();
        sound->update(0);
        std::vector<std::string> effects;
        for (const std::string& call : audio->calls()) {
            if (call.rfind("playEffect ", 0) != 0) continue;
            // Cuts the bare file name out of the recorded call, from "sound-" up to the next
            // space, so any folder in front of it does not matter.
            size_t name = call.find("sound-");
            effects.push_back(call.substr(name, call.find(' ', name) - name));
        }
        return effects;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(played([&] { m->fireUpgradeAtmFace(); }), Names{});
    EXPECT_EQ(played([&] { m->fireChangeCharacter(); }), Names{});
    EXPECT_EQ(played([&] { m->fireRemoveNotification(1); }), Names{});
    EXPECT_EQ(played([&] { m->fireEffectAppear(nullptr); }), Names{});
    EXPECT_EQ(played([&] { m->fireCoinsOut(nullptr); }), Names{});
    EXPECT_EQ(played([&] { m->fireCoinsAppear(nullptr, num("5"), 9); }), Names{"sound-10.mp3"});
    EXPECT_EQ(played([&] { m->fireShowAchievementNoti(1); }), Names{"sound-11.mp3"});
    EXPECT_EQ(played([&] { m->fireShowNotification(1); }), Names{"sound-14.mp3"});
    // played clears the calls each time, so this loop sees just those of the last news,
    // fireShowNotification.
    for (const std::string& call : audio->calls()) EXPECT_NE(call.find(" once "), std::string::npos) << call;
    EXPECT_EQ(m->getNumberOfNoti(), 0) << "one shown, one removed";
}

}  // namespace
}  // namespace modeltest
