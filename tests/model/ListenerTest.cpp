#include "ModelFixture.h"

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
    void onNews(engine::Ref* argument) {
        auto* id = dynamic_cast<engine::Integer*>(argument);
        log_->push_back(name_ +
                        (id ? " " + std::to_string(id->getValue()) : std::string(argument ? " dict" : "")));
    }
    // Registers one more screen while the news is being told.
    void onNewsAddingAnother(engine::Ref* argument) {
        onNews(argument);
        if (!late_) {
            late_ = engine::createObject<Screen>(std::string("late"), log_);
            NotificationListener* l = NotificationListener::create();
            l->setHandlerObj(late_);
            l->setShowNotification(listenerCallback(&Screen::onNews));
            GameModel::getInstance()->addListener(l);
        }
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
    engine::RefPtr<Screen> late_;
};

class ListenerTest : public ModelTest {
protected:
    Screen* screen(const char* name) {
        Screen* s = engine::createObject<Screen>(std::string(name), &log_);
        screens_.emplace_back(s);
        return s;
    }
    std::vector<std::string> log_;
    std::vector<engine::RefPtr<Screen>> screens_;
};

TEST_F(ListenerTest, EachNewsReachesTheRecordsOfItsClassInOrder) {
    GameModel* m = fixtureModel();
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
    m->fireRemoveNotification(3);
    m->fireShowAchievementNoti(7);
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
    noCallback->setHandlerObj(screen("silent"));
    m->addListener(noCallback);
    NotificationListener* twice = NotificationListener::create();
    twice->setHandlerObj(screen("twice"));
    twice->setShowNotification(listenerCallback(&Screen::onNews));
    m->addListener(twice);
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
    m->fireShowNotification(9);
    EXPECT_EQ(log_, (std::vector<std::string>{"board 9", "late 9"}));
}

TEST_F(ListenerTest, ThreeNewsPlayTheirSoundEvenWithNobodyListening) {
    GameModel* m = fixtureModel();
    SoundModel* sound = SoundModel::getInstance();
    size_t before = sound->getQueueLength();
    m->fireUpgradeAtmFace();
    m->fireChangeCharacter();
    m->fireRemoveNotification(1);
    m->fireEffectAppear(nullptr);
    EXPECT_EQ(sound->getQueueLength(), before);
    m->fireShowNotification(1);
    m->fireShowAchievementNoti(1);
    m->fireCoinsAppear(nullptr, num("5"), 9);
    EXPECT_EQ(sound->getQueueLength(), before + 3);
    EXPECT_EQ(m->getNumberOfNoti(), 0) << "one shown, one removed";
}

}  // namespace
}  // namespace modeltest
