#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerText.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Ref.h"
#include "engine/Types.h"
#include "model/History.h"
#include "model/ListenerSubscription.h"
#include "numeric/BigNumber.h"

class AbstractAchievement;
class AtmInformation;
class Atm;
class Character;
class Coin;
class Combo;
class Counter;
class EntityCharacter;
class EntityRepository;
class Finger;
class FingerEffect;
class FingerInformation;
class PhysicsWorld;
class SoundModel;
class WorldObj;
namespace orbix {
class OXListener;
}

// The one model of the game: the player's money, the counters, the combo, the staff, the finger,
// the machine, the coins in flight and the achievements. The controller changes it for player
// actions; the game scene steps it once a frame; screens hear its news through listener records.
class GameModel : public engine::Ref {
public:
    // How long the autosave waits between two saves, in seconds of play.
    static constexpr float SAVE_INTERVAL = 10.0f;

    static GameModel* getInstance();
    // For tests: the game keeps its model for the whole run.
    static void destroyInstance();

    ~GameModel() override;

    virtual engine::Size getDisplayResolutionSize() const { return displayResolutionSize_; }
    virtual void setDisplayResolutionSize(const engine::Size& size) { displayResolutionSize_ = size; }
    virtual engine::Vec2 getVectorMove() const { return vectorMove_; }
    virtual void setVectorMove(const engine::Vec2& move) { vectorMove_ = move; }
    virtual SoundModel* getSoundModel() const { return soundModel_; }
    // Null until initialize().
    virtual PhysicsWorld* getWorld() const { return world_.get(); }
    // The player's money.
    virtual BigNumber* getScore() const { return score_; }
    virtual void setScore(BigNumber* score) { score_ = score; }
    virtual Combo* getCombo() const { return combo_; }
    virtual void setCombo(Combo* combo);
    virtual int getGameState() const { return gameState_; }
    virtual void setGameState(int state) { gameState_ = state; }
    virtual int getNumberOfNoti() const { return numberOfNoti_; }
    virtual void setNumberOfNoti(int count) { numberOfNoti_ = count; }
    virtual Counter* getCounter() const { return counter_; }
    virtual void setCounter(Counter* counter);
    // Seconds to each character's next attack (engine::Float), by character id.
    virtual engine::Dictionary* getAttacks() const { return attacks_; }
    virtual EntityRepository* getEttRepository() const { return ettRepository_; }
    virtual FingerInformation* getFingerInformation() const { return fingerInformation_; }
    virtual Finger* getFinger() const { return finger_; }
    virtual AtmInformation* getAtmInformation() const { return atmInformation_; }
    virtual Atm* getAtm() const { return atm_; }
    virtual engine::Array* getCoins() const { return coins_; }
    virtual engine::Array* getListeners() const { return listeners_; }
    virtual engine::Array* getWorldObjects() const { return worldObjects_; }
    // In the order of the design table.
    virtual engine::Array* getAchievements() const { return achievements_; }
    // The nine staff characters by id, in the order they were first put in (the save keeps it).
    virtual engine::Dictionary* getCharacters() const { return characters_; }

    // The history of progress, sampled by the frame step and kept in history.dat.
    History& getHistory() { return history_; }
    const History& getHistory() const { return history_; }

    // Set when a saved game was read at start.
    bool isSavedGame() const { return savedGame_; }
    void setSavedGame(bool saved) { savedGame_ = saved; }
    // Achievements counted as unlocked by the last examination.
    int getUnlockedAchievementCount() const { return unlockedAchievementCount_; }
    float getSaveCountdown() const { return saveCountdown_; }
    void setSaveCountdown(float seconds) { saveCountdown_ = seconds; }

    // Whether a paid hit throws its coin (and tells the screens, which float its amount); on by
    // default. A run nobody watches (the play simulator) pays every hit the same without them.
    void setCoinsThrown(bool thrown) { coinsThrown_ = thrown; }
    bool areCoinsThrown() const { return coinsThrown_; }

    // The physics world with its ground, then play.
    void initialize();
    void play();
    void upgrade();
    bool isAtmTouchable() const;
    bool isCharacterTouchable() const;

    void addMoney(BigNumber* amount);
    // Never below zero.
    void subMoney(BigNumber* amount);
    void addListener(orbix::OXListener* listener);
    // Adds the record for as long as the returned hold lives; a screen keeps it as a member.
    ListenerSubscription subscribe(orbix::OXListener* listener);

    // One tap on the machine: pays the finger's damage, raises the combo, counts the tap.
    void handTouching();
    // The hit effect of a tap at a point of the scene, by the finger's upgrade level.
    void effectAppear(const engine::Vec2& point);
    // Pays a hit by the finger (id 9) or a character (0 to 8) and throws its coin.
    void createCoins(BigNumber* amount, int id);

    // The share of x that the owned finger bonuses add to a tap.
    BigNumber* bonusFinger(BigNumber* x);
    // x raised by the owned machine bonuses; also refreshes the counter's total percent.
    BigNumber* bonusAtm(BigNumber* x);
    // x raised by the unlocked achievements of one effect type (1 counts twenty times).
    BigNumber* achievementEffect(BigNumber* x, int effectType);

    int getTotalCharactersLevel() const;
    int getTotalCharactersUpgrade() const;
    // The staff character of an id, or null.
    Character* getCharacter(int id) const;
    // Its design record, or null.
    EntityCharacter* getEntityCharacter(int id) const;

    // Prices and gains the screens offer and cash-sim weighs, worked out here alone
    // (GameModelPrices.cpp). Revealing a locked achievement costs this much.
    static constexpr const char* REVEAL_PRICE = "1000000000";
    // Skipping a wait costs this much per minute of the step's whole wait.
    static constexpr const char* SKIP_PRICE_PER_MINUTE = "1000000000";
    static BigNumber* getRevealPrice();
    // The price of skipping the wait for the next upgrade of the finger (FINGER_ID, whose skip
    // counts whole minutes only) or a staff character; null for a target with no wait.
    BigNumber* getSkipPrice(int id) const;
    // How much the staff's income per second rises when character id gains `levels` more levels,
    // as the model will pay it (its own achievement effect, the machine bonuses, the effects on
    // all staff); null for no such character.
    BigNumber* getIncomeRise(int id, int levels);

    // Copies every achievement's measure into it; then examines them and counts the unlocked.
    void setComparisonAchievement();
    void examineAchievements();

    // One frame of the game.
    void update(float dt);

    void fireCoinsAppear(Coin* coin, BigNumber* amount, int id);
    void fireCoinsOut(Coin* coin);
    void fireUpgradeAtmFace();
    void fireEffectAppear(FingerEffect* effect);
    void fireShowNotification(int id);
    void fireRemoveNotification(int id);
    void fireChangeCharacter();
    void fireShowAchievementNoti(int id);

    void createWorld();
    void createLand();
    // Gives the object a physics body and puts it among the world objects.
    void addToWorld(const engine::Vec2& position, const engine::Size& size, float density, float friction,
                    float restitution, WorldObj* object);

    // The design tables, read once at construction.
    void loadCharacter();
    void loadFinger();
    void loadAtm();
    void loadAchievement();

    // The save game (the files "user.dat", "counter.dat", "statusAchievement.dat").
    void saveGame();
    void saveCounter();
    void saveStatusAchievement();
    void loadGame();
    // Puts in every staff character the save did not have, at level 0.
    void loadDefault();
    void loadCounter();
    void loadStatusAchievement();
    // Why progress is not being saved: the reason the last write of a save file failed, while any
    // save file's last write failed; empty otherwise.
    std::string getSaveProblem() const;
    // Set when a save file was damaged or missing at start and its earlier copy was loaded.
    bool isSaveRestored() const { return saveRestored_; }
    void setSaveRestored(bool restored) { saveRestored_ = restored; }
    // For each save file that was damaged at start with no good earlier copy, the line that says
    // so (which file, what the game starts from, where the damaged bytes are); empty otherwise.
    const std::vector<PlayerText>& getSaveDamage() const { return saveDamage_; }

protected:
    GameModel();

private:
    void stepCharacter(Character* character, float dt);
    void stepIncome();
    void stepCoins(float dt);
    // The money a hit pays after every bonus and the combo (the first half of createCoins).
    BigNumber* payHit(BigNumber* amount, int id);
    // Throws the coin of a paid hit (the second half of createCoins).
    void throwCoin(BigNumber* paid, int id);
    void removeCoin(Coin* coin);
    // Coins in flight whose light column shows.
    int litCoins() const;
    static constexpr int MAX_LIGHT_COLUMNS = 12;
    BigNumber* applyCombo(BigNumber* amount);
    // What a staff character's damage earns: its own achievement effect (characters 0 and 8),
    // the machine bonuses, then the effects on all staff. Hits and income per second share it.
    BigNumber* staffEarning(BigNumber* amount, int id);
    // The effect sum of one effect type over the unlocked achievements (type 1 counted twenty
    // times). During a frame the sums are taken once, before the first payment, and kept until
    // the examination may change them; outside a frame they are summed on every call, since
    // anyone may change a status between calls.
    float achievementEffectSum(int effectType) const;
    void takeFrameEffectSums();
    // The total of the owned machine bonus percents, summed again only when the bonus level or
    // the table changes (the design tables are fixed after start-up).
    float atmBonusPercent();
    // What each achievement measures, found once (instead of three casts per achievement and
    // frame) and found again when the list or an id changes.
    struct AchievementMeasure {
        const engine::Ref* object = nullptr;         // the list's element, to see the list change
        AbstractAchievement* achievement = nullptr;  // null for an element that is none
        int id = 0;
        int kind = 0;
        int character = -1;
    };
    void planAchievementMeasures();
    bool achievementPlanIsCurrent() const;
    // The plan's entries whose goal is still to reach (locked or revealed), found again only when
    // the plan or any status changed: the late game has nearly every goal reached.
    void refreshOpenAchievements();
    // Remembers whether a save file's write worked, and why not when it did not.
    void noteSave(const char* fileName, bool saved);

    engine::Size displayResolutionSize_;
    engine::Vec2 vectorMove_;
    engine::RefPtr<SoundModel> soundModel_;
    std::unique_ptr<PhysicsWorld> world_;
    engine::RefPtr<BigNumber> score_;
    engine::RefPtr<Combo> combo_;
    int gameState_ = 0;
    int numberOfNoti_ = 0;
    engine::RefPtr<Counter> counter_;
    engine::RefPtr<engine::Dictionary> attacks_;
    engine::RefPtr<EntityRepository> ettRepository_;
    engine::RefPtr<FingerInformation> fingerInformation_;
    engine::RefPtr<Finger> finger_;
    engine::RefPtr<AtmInformation> atmInformation_;
    engine::RefPtr<Atm> atm_;
    engine::RefPtr<engine::Array> coins_;
    // The coins of coins_ thrown with their light column showing, in throwing order.
    std::vector<Coin*> lightedCoins_;
    engine::RefPtr<engine::Array> listeners_;
    engine::RefPtr<engine::Array> worldObjects_;
    engine::RefPtr<engine::Array> achievements_;
    engine::RefPtr<engine::Dictionary> characters_;
    bool savedGame_ = false;
    int unlockedAchievementCount_ = 0;
    float saveCountdown_ = SAVE_INTERVAL;
    bool coinsThrown_ = true;
    // Effect sums of types 0, 1 and 2 while frameEffectSums_ holds.
    float effectSums_[3] = {0, 0, 0};
    bool frameEffectSums_ = false;
    // The bonus level, table and count the kept machine percent was summed for.
    struct {
        const engine::Array* table = nullptr;
        size_t count = 0;
        int level = 0;
        float percent = 0;
        bool valid = false;
    } atmPercent_;
    // The last frame's income: each staff character's, their total and the money per tap. A frame
    // works it out again only when a damage, a bonus, the finger or an effect sum it came from
    // changed; most frames change none of them.
    struct StaffIncome {
        int id = -1;
        engine::RefPtr<BigNumber> dps;  // a copy of the damage it was worked out from
        engine::RefPtr<BigNumber> perSecond;
    };
    struct IncomeMemo {
        bool valid = false;
        float sums[3] = {0, 0, 0};
        float atmPercent = 0;
        std::vector<StaffIncome> staff;
        engine::RefPtr<BigNumber> total;
        engine::RefPtr<BigNumber> dpt;  // a copy of the finger's damage
        int fingerBonusLevel = 0;
        engine::RefPtr<engine::Array> fingerBonuses;  // the table, and its change count then
        unsigned long fingerBonusChanges = 0;
        engine::RefPtr<BigNumber> perTouch;
    };
    IncomeMemo income_;
    std::vector<AchievementMeasure> achievementPlan_;
    // The list the plan was made from (kept, so its address cannot be taken by another), its
    // change count and the achievements' id change count then.
    engine::RefPtr<engine::Array> achievementPlanList_;
    unsigned long achievementPlanChanges_ = 0;
    unsigned long achievementPlanIds_ = 0;
    unsigned long achievementPlans_ = 0;  // plans made so far
    // What a result worked out from the achievements was taken from: the plan, and the
    // achievements' change count of statuses and effects then. A result holds while its stamp
    // equals the one of now.
    struct AchievementStamp {
        unsigned long plan = 0;
        unsigned long changes = 0;
        bool known = false;
        bool operator==(const AchievementStamp&) const = default;
    };
    AchievementStamp achievementStamp() const;
    AchievementStamp effectSumsStamp_;
    // Plan indices of the goals still open, in order; beside each, how many entries before it
    // were reached; and how many were reached in all.
    std::vector<size_t> openAchievements_;
    std::vector<int> reachedBeforeOpen_;
    int reachedAchievements_ = 0;
    AchievementStamp openStamp_;
    // By save file name, the reason its last write failed; a file that saved is not listed.
    std::map<std::string, std::string> saveProblems_;
    bool saveRestored_ = false;
    History history_;
    std::vector<PlayerText> saveDamage_;
};
