#include "model/GameModel.h"

#include <cmath>
#include <vector>

#include "bridge/HostBridge.h"
#include "data/AbstractAchievement.h"
#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityRepository.h"
#include "data/FingerBonus.h"
#include "data/FingerInformation.h"
#include "data/LevelAchievement.h"
#include "data/MoneyAchievement.h"
#include "data/OtherAchievement.h"
#include "engine/Log.h"
#include "engine/Value.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Combo.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GUIListener.h"
#include "model/GameConstants.h"
#include "model/GameListener.h"
#include "model/ListenerFiring.h"
#include "model/NotificationListener.h"
#include "model/UpgradeListener.h"
#include "numeric/NumberFromInt.h"
#include "sound/SoundModel.h"
#include "world/PhysicsWorld.h"

namespace {

// Set by the constructor and cleared by destroyInstance().
GameModel* instance = nullptr;

}  // namespace

GameModel* GameModel::getInstance() {
    // The result of new is not stored here because the constructor assigns instance itself.
    if (!instance) new GameModel();
    return instance;
}

// With the pointer cleared, a second call does nothing and the next getInstance() builds a new
// model.
void GameModel::destroyInstance() {
    if (instance) instance->release();
    instance = nullptr;
}

GameModel::GameModel() {
    // Code run by the loaders below may already ask for the model.
    instance = this;
    HostBridge::getInstance()->setBannerAdInvisible();
    soundModel_ = SoundModel::getInstance();
    soundModel_->setEffectsVolume(1.0f);
    soundModel_->setBackgroundMusicVolume(1.0f);
    displayResolutionSize_ = engine::Size::ZERO;
    vectorMove_ = engine::Vec2::ZERO;
    saveCountdown_ = SAVE_INTERVAL;
    savedGame_ = false;
    numberOfNoti_ = 0;
    unlockedAchievementCount_ = 0;

    combo_ = Combo::create();
    counter_ = Counter::create();
    attacks_ = engine::Dictionary::create();
    ettRepository_ = EntityRepository::create();
    fingerInformation_ = FingerInformation::create();
    finger_ = Finger::create();
    atmInformation_ = AtmInformation::create();
    atm_ = Atm::create();
    coins_ = engine::Array::create();
    worldObjects_ = engine::Array::create();
    listeners_ = engine::Array::create();
    achievements_ = engine::Array::create();
    characters_ = engine::Dictionary::create();

    loadCharacter();
    loadFinger();
    loadAtm();
    loadGame();
    loadDefault();
    loadCounter();
    loadAchievement();
    loadStatusAchievement();
    history_.load();
}

GameModel::~GameModel() {
    // Coins leave the world before the world goes, so no object keeps a dead physics body.
    if (worldObjects_) worldObjects_->removeAllObjects();
    lightedCoins_.clear();
    if (coins_) coins_->removeAllObjects();
    world_.reset();
}

void GameModel::setCombo(Combo* combo) {
    combo_ = combo;
}
void GameModel::setCounter(Counter* counter) {
    counter_ = counter;
}

// The world comes first, since createLand() does nothing without one. The land takes its width
// from displayResolutionSize_, which the constructor leaves at zero, so the resolution has to be
// set before this call.
void GameModel::initialize() {
    createWorld();
    createLand();
    play();
}

void GameModel::play() {
    gameState_ = GAME_STATE_PLAYING;
}
void GameModel::upgrade() {
    gameState_ = GAME_STATE_UPGRADE_BOARD;
}
// The machine and the staff are never touchable together, because each asks for a different value
// of gameState_.
bool GameModel::isAtmTouchable() const {
    return gameState_ == GAME_STATE_PLAYING;
}
bool GameModel::isCharacterTouchable() const {
    return gameState_ == GAME_STATE_UPGRADE_BOARD;
}

// The score is replaced by a new sum, not changed in place. With no score yet, the amount plus
// zero becomes the score; a null amount leaves it alone.
void GameModel::addMoney(BigNumber* amount) {
    if (!amount) return;
    score_ = score_ ? score_->add(amount) : amount->add(0);
}

void GameModel::subMoney(BigNumber* amount) {
    if (!amount) return;
    score_ = score_ ? score_->minus(amount) : numberFromInt(0);
    // Every purchase pays through here; the history marks them.
    history_.notePurchase();
}

void GameModel::addListener(orbix::OXListener* listener) {
    if (listener) listeners_->addObject(listener);
}

ListenerSubscription GameModel::subscribe(orbix::OXListener* listener) {
    return ListenerSubscription(listeners_, listener);
}

void GameModel::handTouching() {
    createCoins(finger_->getDpt(), FINGER_ID);
    combo_->raise(0.1f);
    counter_->setTouchNumbers(counter_->getTouchNumbers()->add(1));
    // The count tested here already includes this tap.
    if (counter_->getTouchNumbers()->isDivisible2000()) HostBridge::getInstance()->setFullAdVisible();
}

// The multiplier is a whole number of at least 1, so the combo never shrinks a payment: 2.3 pays
// three times the amount.
BigNumber* GameModel::applyCombo(BigNumber* amount) {
    return amount->multiplyRationalNumber(combo_->getCurrentComboInt());
}

// Books one hit and returns what was paid, or null for an id that is neither the finger nor a
// known staff character. A null amount counts as zero. The combo multiplies the amount after the
// bonuses are in: a tap worth 50 with a finger bonus of 20 at combo 3 pays (50 + 20) * 3 = 210.
BigNumber* GameModel::payHit(BigNumber* amount, int id) {
    engine::RefPtr<BigNumber> base = amount ? amount : numberFromInt(0);
    engine::RefPtr<BigNumber> paid;
    if (id == FINGER_ID) {
        // The bonus builds on the total speed held by the counter, which stepIncome() refreshes
        // once per update.
        engine::RefPtr<BigNumber> bonus = bonusFinger(counter_->getTotalSpeed());
        paid = applyCombo(base->add(bonus));
        counter_->setTouchMoney(counter_->getTouchMoney()->add(paid));
    } else {
        Character* character = getCharacter(id);
        // Leaving here comes before any total is touched, so an unknown id changes neither the
        // score nor the counters.
        if (!character) {
            engine::log("GameModel: no staff character %d to pay", id);
            return nullptr;
        }
        paid = applyCombo(staffEarning(base, id));
        BigNumber* earned = character->getCharacterMoney();
        character->setCharacterMoney(earned ? earned->add(paid) : paid->add(0));
        character->setMoneyPerAtt(paid);
        // Each upgrade level has its own running sum in this array. The payment goes to the level
        // the character has now; a negative level or a missing slot is skipped, and the other
        // totals still get the money.
        engine::Array* earnings = character->getUpgradeLevelEarn();
        int level = character->getUpgradeLevel();
        BigNumber* atLevel = earnings && level >= 0 ? earnings->getObjectAtIndex<BigNumber>(level) : nullptr;
        if (atLevel) earnings->replaceObjectAtIndex(static_cast<size_t>(level), atLevel->add(paid));
    }
    // From here on taps and staff are treated alike: the same paid amount goes to the score and to
    // the lifetime total.
    addMoney(paid);
    counter_->setTotalMoney(counter_->getTotalMoney()->add(paid));
    BigNumber* result = paid;
    // paid gives up its reference when the method returns. The extra retain, handed to the
    // autorelease pool, keeps the number alive long enough for the caller to take it.
    result->retain();
    result->autorelease();
    return result;
}

// The payment is booked even when coinsThrown_ is off; the flag decides just the visible coin. The
// coin is thrown for the amount after bonuses and combo, so its kind matches what was really paid.
void GameModel::createCoins(BigNumber* amount, int id) {
    engine::RefPtr<BigNumber> paid = payHit(amount, id);
    if (paid && coinsThrown_) throwCoin(paid, id);
}

// Applies three raises in turn, each on the result of the one before: the member's own achievement
// effect, the machine bonus and effect type 0. With sums of 0.5, 20 percent and 0.1, an amount of
// 100 grows to 150, then 180, then 198. The combo is left to payHit(), because stepIncome() uses
// this method for the speed per second, which has no combo in it.
BigNumber* GameModel::staffEarning(BigNumber* amount, int id) {
    engine::RefPtr<BigNumber> base = amount;
    const StaffMember* member = staffMember(id);
    // An ownAchievementEffect of 0 means the member has none of its own; type 0 is applied to
    // everyone at the end.
    if (member && member->ownAchievementEffect) base = achievementEffect(base, member->ownAchievementEffect);
    engine::RefPtr<BigNumber> raised = bonusAtm(base);
    return achievementEffect(raised, 0);
}

// Returns the bonus alone, without x. The percents are used as plain factors, unlike the
// machine's, which are divided by 100: for x = 1000, owned bonuses of 0.01 and 0.02 give 10 + 20 =
// 30. A null x gives zero.
BigNumber* GameModel::bonusFinger(BigNumber* x) {
    engine::RefPtr<BigNumber> sum = numberFromInt(0);
    engine::Array* bonuses = fingerInformation_->getBonusInfo();
    for (int i = 0; x && bonuses && i < finger_->getBonusLevel(); ++i) {
        FingerBonus* bonus = bonuses->getObjectAtIndex<FingerBonus>(static_cast<size_t>(i));
        // A saved bonus level past the table counts only the bonuses that exist.
        if (!bonus) break;
        sum = sum->add(x->multiplyRationalNumber(bonus->getPercent()));
    }
    BigNumber* result = sum;
    result->retain();
    result->autorelease();
    return result;
}

// Sums the machine percents up to and including the bonus level, so level 0 already counts the
// first entry and level -1 counts none. Entries of 5, 10 and 20 at level 1 give 15. The remembered
// sum holds while the table, its count and the level stay the same, so it relies on the percents
// of existing entries staying fixed.
float GameModel::atmBonusPercent() {
    engine::Array* bonuses = atmInformation_->getBonusInfo();
    const int level = atm_->getBonusLevel();
    const size_t count = bonuses ? bonuses->count() : 0;
    if (atmPercent_.valid && atmPercent_.table == bonuses && atmPercent_.count == count &&
        atmPercent_.level == level)
        return atmPercent_.percent;
    float total = 0;
    for (int i = 0; bonuses && i <= level; ++i) {
        AtmBonus* bonus = bonuses->getObjectAtIndex<AtmBonus>(static_cast<size_t>(i));
        // A level past the end of the table counts just the entries that exist.
        if (!bonus) break;
        total += static_cast<float>(bonus->getMultiplierPercent());
    }
    atmPercent_.table = bonuses;
    atmPercent_.count = count;
    atmPercent_.level = level;
    atmPercent_.percent = total;
    atmPercent_.valid = true;
    return total;
}

BigNumber* GameModel::bonusAtm(BigNumber* x) {
    const float total = atmBonusPercent();
    // Stored before the null check, so the counter's percent is refreshed even when there is no
    // amount to raise. A total of 25 turns 200 into 250.
    counter_->setTotalBonusPercentATM(total);
    if (!x) return numberFromInt(0);
    return x->add(x->multiplyRationalNumber(total / 100.0f));
}

// During the paying part of update() the sums come from effectSums_. Outside it, as for a tap
// between frames, or for a type other than 0 to 2, the list is walked and the statuses are read as
// they stand.
float GameModel::achievementEffectSum(int effectType) const {
    if (frameEffectSums_ && effectType >= 0 && effectType <= 2) return effectSums_[effectType];
    float sum = 0;
    for (size_t i = 0; i < achievements_->count(); ++i) {
        auto* achievement = achievements_->getObjectAtIndex<AbstractAchievement>(i);
        if (!achievement || achievement->getStatus() != ACHIEVEMENT_STATUS_UNLOCKED ||
            achievement->getEffectType() != effectType)
            continue;
        float percent = achievement->getEffectPercent();
        // Type 1 counts twentyfold, so 0.05 adds 1.0. takeFrameEffectSums() uses the same factor,
        // and the two must agree or a payment would depend on when it is made.
        sum += effectType == 1 ? percent * 20 : percent;
    }
    return sum;
}

void GameModel::takeFrameEffectSums() {
    frameEffectSums_ = false;
    // The plan has to be current before the stamp is taken. A rebuild raises achievementPlans_,
    // which is part of the stamp, so a changed list makes the old sums stale.
    if (!achievementPlanIsCurrent()) planAchievementMeasures();
    // The sums change only with a status, an effect or the list: most frames keep the last ones.
    const AchievementStamp now = achievementStamp();
    if (effectSumsStamp_ == now) {
        frameEffectSums_ = true;
        return;
    }
    // One walk for the three sums; each adds its terms in list order, as a walk of its own would.
    float sums[3] = {0, 0, 0};
    for (const AchievementMeasure& entry : achievementPlan_) {
        AbstractAchievement* achievement = entry.achievement;
        if (!achievement || achievement->getStatus() != ACHIEVEMENT_STATUS_UNLOCKED) continue;
        const int type = achievement->getEffectType();
        // Other types would index outside the array; achievementEffectSum() walks the list for
        // those.
        if (type < 0 || type > 2) continue;
        float percent = achievement->getEffectPercent();
        sums[type] += type == 1 ? percent * 20 : percent;
    }
    for (int type = 0; type < 3; ++type) effectSums_[type] = sums[type];
    effectSumsStamp_ = now;
    frameEffectSums_ = true;
}

// Gives x * (1 + sum), so a sum of 0.25 turns 1000 into 1250, and a null x gives zero.
BigNumber* GameModel::achievementEffect(BigNumber* x, int effectType) {
    const float sum = achievementEffectSum(effectType);
    if (!x) return numberFromInt(0);
    return x->add(x->multiplyRationalNumber(sum));
}

Character* GameModel::getCharacter(int id) const {
    return characters_->getObjectForKey<Character>(id);
}

EntityCharacter* GameModel::getEntityCharacter(int id) const {
    engine::Dictionary* list = ettRepository_ ? ettRepository_->getCharacterList() : nullptr;
    return list ? list->getObjectForKey<EntityCharacter>(id) : nullptr;
}

// Looks the staff up by id from 0 to the count minus one, so their ids have to run without gaps
// from 0. The finger's level is not part of this sum.
int GameModel::getTotalCharactersLevel() const {
    int total = 0;
    for (int id = 0; id < static_cast<int>(characters_->count()); ++id) {
        Character* character = getCharacter(id);
        if (character) total += character->getLevel();
    }
    return total;
}

// Unlike the level total, this one adds the finger's own upgrades and walks the entries, whatever
// their ids.
int GameModel::getTotalCharactersUpgrade() const {
    int total = 0;
    for (const auto& entry : characters_->entries()) {
        auto* character = engine::refCast<Character>(entry.object);
        if (character) total += character->getUpgradeLevel();
    }
    return total + finger_->getUpgradeLevel();
}

namespace {

// A goal still to reach: locked, or revealed and still locked.
bool isOpen(const AbstractAchievement* achievement) {
    const int status = achievement->getStatus();
    return status == ACHIEVEMENT_STATUS_LOCKED || status == ACHIEVEMENT_STATUS_REVEALED;
}

// Names the figure an achievement is compared with. measureOf() picks it when the plan is made,
// and setComparisonAchievement() switches on it each frame.
enum MeasureKind {
    MEASURE_NONE,
    MEASURE_TOTAL_MONEY,
    MEASURE_TOTAL_SPEED,
    MEASURE_TOUCH_MONEY,
    MEASURE_CHARACTER_MONEY,
    MEASURE_CHARACTER_LEVEL,
    MEASURE_TOTAL_LEVEL,
    MEASURE_TOTAL_UPGRADE,
    MEASURE_EVERY_LEVEL,
    // A money achievement without a measure, or a level achievement that compares 0.
    MEASURE_LEVEL_NONE,
};

// The achievement's class decides first and its id second: a money achievement with id 20 measures
// the total speed, a level achievement with id 84 the total level. Ids outside the fixed ranges
// are looked up among the staff. character is set to -1 unless such a lookup finds a member.
int measureOf(AbstractAchievement* achievement, int id, int& character) {
    character = -1;
    if (dynamic_cast<MoneyAchievement*>(achievement)) {
        if (id >= 0 && id <= 15) return MEASURE_TOTAL_MONEY;
        if (id >= 16 && id <= 25) return MEASURE_TOTAL_SPEED;
        if (id >= 26 && id <= 32) return MEASURE_TOUCH_MONEY;
        character = staffMeasuredByMoneyAchievement(id);
        return character >= 0 ? MEASURE_CHARACTER_MONEY : MEASURE_NONE;
    }
    if (dynamic_cast<LevelAchievement*>(achievement)) {
        if (id >= 82 && id <= 85) return MEASURE_TOTAL_LEVEL;
        if (id >= 86 && id <= 89) return MEASURE_TOTAL_UPGRADE;
        character = staffMeasuredByLevelAchievement(id);
        return character >= 0 ? MEASURE_CHARACTER_LEVEL : MEASURE_NONE;
    }
    if (dynamic_cast<OtherAchievement*>(achievement))
        return id >= 90 && id <= 93 ? MEASURE_EVERY_LEVEL : MEASURE_NONE;
    return MEASURE_NONE;
}

}  // namespace

// The plan is stale when the list is another object, has changed its contents or when an
// achievement id has changed, since ids choose the measures. Without a list it is never current.
bool GameModel::achievementPlanIsCurrent() const {
    return achievementPlanList_ == achievements_ && achievements_ &&
           achievementPlanChanges_ == achievements_->getChangeCount() &&
           achievementPlanIds_ == AbstractAchievement::getIdChangeCount();
}

void GameModel::planAchievementMeasures() {
    // Each rebuild gets a new number. achievementStamp() carries it, so what was derived from the
    // previous plan is dropped as well.
    ++achievementPlans_;
    achievementPlan_.clear();
    achievementPlanList_ = achievements_;
    achievementPlanChanges_ = achievements_ ? achievements_->getChangeCount() : 0;
    achievementPlanIds_ = AbstractAchievement::getIdChangeCount();
    for (size_t i = 0; achievements_ && i < achievements_->count(); ++i) {
        AchievementMeasure entry;
        entry.object = achievements_->objectAtIndex(i);
        entry.achievement = achievements_->getObjectAtIndex<AbstractAchievement>(i);
        // An element that is not an achievement still gets an entry, with a null achievement. That
        // keeps plan and list indexes equal, which examineAchievements() depends on.
        if (entry.achievement) {
            entry.id = entry.achievement->getAchievementID();
            entry.kind = measureOf(entry.achievement, entry.id, entry.character);
        }
        achievementPlan_.push_back(entry);
    }
}

// Hands each open goal the current figure it is measured by. It has to run before
// examineAchievements(), which would otherwise judge the goals by the previous frame's numbers.
void GameModel::setComparisonAchievement() {
    if (!achievementPlanIsCurrent()) planAchievementMeasures();
    // Totals are summed once a frame, when the first achievement asks for them; the staff are
    // looked up once, not once per achievement.
    int totalLevel = -1;
    // -1 marks a total that has not been summed yet in this call.
    int totalUpgrade = -1;
    Character* staff[CHARACTER_COUNT];
    for (int id = 0; id < CHARACTER_COUNT; ++id) staff[id] = getCharacter(id);
    // An id outside the staff range, such as the -1 of an entry without a character, gives null.
    auto characterOf = [&staff](int id) { return id >= 0 && id < CHARACTER_COUNT ? staff[id] : nullptr; };
    refreshOpenAchievements();
    for (size_t index : openAchievements_) {
        // Only the goals still to reach are examined; an unlocked one's measure is never read.
        const AchievementMeasure& entry = achievementPlan_[index];
        AbstractAchievement* achievement = entry.achievement;
        // The unchecked casts below are sound because measureOf() chose each kind after a
        // dynamic_cast to the same class; a new kind needs the same pairing. Where a figure or
        // character is null, the goal keeps its earlier comparison value.
        switch (entry.kind) {
            case MEASURE_TOTAL_MONEY:
                if (BigNumber* total = counter_->getTotalMoney())
                    static_cast<MoneyAchievement*>(achievement)->setComparedNumber(total);
                break;
            case MEASURE_TOTAL_SPEED:
                if (BigNumber* speed = counter_->getTotalSpeed())
                    static_cast<MoneyAchievement*>(achievement)->setComparedNumber(speed);
                break;
            case MEASURE_TOUCH_MONEY:
                if (BigNumber* touch = counter_->getTouchMoney())
                    static_cast<MoneyAchievement*>(achievement)->setComparedNumber(touch);
                break;
            case MEASURE_CHARACTER_MONEY:
                if (Character* character = characterOf(entry.character)) {
                    if (BigNumber* earned = character->getCharacterMoney())
                        static_cast<MoneyAchievement*>(achievement)->setComparedNumber(earned);
                }
                break;
            case MEASURE_TOTAL_LEVEL:
                if (totalLevel < 0) totalLevel = getTotalCharactersLevel();
                static_cast<LevelAchievement*>(achievement)->setComparedLevel(totalLevel);
                break;
            case MEASURE_TOTAL_UPGRADE:
                if (totalUpgrade < 0) totalUpgrade = getTotalCharactersUpgrade();
                static_cast<LevelAchievement*>(achievement)->setComparedLevel(totalUpgrade);
                break;
            case MEASURE_CHARACTER_LEVEL:
                if (Character* character = characterOf(entry.character))
                    static_cast<LevelAchievement*>(achievement)->setComparedLevel(character->getLevel());
                break;
            case MEASURE_EVERY_LEVEL: {
                engine::Dictionary* compared =
                    static_cast<OtherAchievement*>(achievement)->getComparedObjects();
                if (!compared) break;
                // The levels are filed under the character's id. If 7 is stored and the character
                // is now at 8, a new box with 8 replaces the old one.
                for (const auto& slot : characters_->entries()) {
                    auto* character = engine::refCast<Character>(slot.object);
                    if (!character) continue;
                    const int level = character->getLevel();
                    const int id = character->getCharacterId();
                    // An unchanged level keeps its boxed value: no new object every frame.
                    auto* known = compared->getObjectForKey<engine::Integer>(id);
                    if (known && known->getValue() == level) continue;
                    compared->setObject(engine::Integer::create(level), id);
                }
                break;
            }
            default:
                break;
        }
    }
}

// Equal stamps mean that neither the plan nor the global effect change count has moved. The effect
// sums and the list of open goals each keep the stamp they were made under and are reused while it
// matches.
GameModel::AchievementStamp GameModel::achievementStamp() const {
    return {achievementPlans_, AbstractAchievement::getEffectChangeCount(), true};
}

// Splits the plan into open goals and reached ones. For a list of reached, open, reached, open,
// the open indexes are 1 and 3, the reached ones before them number 1 and 2, and the total reached
// is 2.
void GameModel::refreshOpenAchievements() {
    if (!achievementPlanIsCurrent()) planAchievementMeasures();
    const AchievementStamp now = achievementStamp();
    if (openStamp_ == now) return;
    openAchievements_.clear();
    reachedBeforeOpen_.clear();
    int reached = 0;
    for (size_t i = 0; i < achievementPlan_.size(); ++i) {
        AbstractAchievement* achievement = achievementPlan_[i].achievement;
        // An element that is not an achievement counts as neither open nor reached.
        if (!achievement) continue;
        if (!isOpen(achievement)) {
            ++reached;
        } else {
            openAchievements_.push_back(i);
            reachedBeforeOpen_.push_back(reached);
        }
    }
    reachedAchievements_ = reached;
    openStamp_ = now;
}

void GameModel::examineAchievements() {
    // Only the open goals are asked, the reached ones counted, until one unlocks: its listeners
    // may change the list, so from there on every element is looked at as it stands.
    refreshOpenAchievements();
    int count = reachedAchievements_;
    bool unlocked = false;
    // Starting at the end makes the second loop do nothing in the usual frame, where no goal
    // unlocks.
    size_t from = achievements_->count();
    for (size_t k = 0; k < openAchievements_.size(); ++k) {
        AbstractAchievement* achievement = achievementPlan_[openAchievements_[k]].achievement;
        if (!achievement->examine()) continue;
        // Both values are read before the listeners run, because a listener may cause the open
        // list to be rebuilt. With reached, open, reached, open and an unlock at index 1, the
        // count restarts at 1 and the walk goes on from index 2.
        count = reachedBeforeOpen_[k];
        from = openAchievements_[k] + 1;
        unlocked = true;
        fireShowAchievementNoti(achievement->getAchievementID());
        // The search cannot go on after the announcement, since k may no longer fit the open list.
        break;
    }
    // The count is asked again on each pass, so a list that a listener shortened is not overrun.
    for (size_t i = from; i < achievements_->count(); ++i) {
        // The plan knows which elements are achievements; an element that changed under an
        // announcement's listener is asked again.
        engine::Ref* object = achievements_->objectAtIndex(i);
        AbstractAchievement* achievement = i < achievementPlan_.size() && achievementPlan_[i].object == object
                                               ? achievementPlan_[i].achievement
                                               : dynamic_cast<AbstractAchievement*>(object);
        if (!achievement) continue;
        if (!isOpen(achievement)) {
            ++count;
        } else if (achievement->examine()) {
            fireShowAchievementNoti(achievement->getAchievementID());
            unlocked = true;
        }
    }
    // An achievement unlocked in this pass is not in the count yet; the next examination finds it
    // reached and adds it.
    unlockedAchievementCount_ = count;
    // One save for every achievement this frame unlocked: the late game unlocks dozens at once.
    if (unlocked) saveStatusAchievement();
}

void GameModel::update(float dt) {
    int state = gameState_;
    bool bannerShown =
        state == GAME_STATE_PAUSE_MENU || state == GAME_STATE_NUMBER_LEGEND || state == GAME_STATE_OPTIONS;
    if (bannerShown) {
        HostBridge::getInstance()->setBannerAdVisible();
    } else {
        HostBridge::getInstance()->setBannerAdInvisible();
    }

    soundModel_->update(dt);

    counter_->setTimePlay(counter_->getTimePlay() + dt);
    counter_->setTimeSession(counter_->getTimeSession() + dt);

    saveCountdown_ -= dt;
    if (saveCountdown_ < 0) {
        saveGame();
        saveCounter();
        saveCountdown_ = SAVE_INTERVAL;
    }

    combo_->update(dt);

    // No status changes between here and the examination; the payments and the income share
    // one taking of the effect sums.
    takeFrameEffectSums();

    // A copy of the entries: an attack's listeners must not see a half-walked dictionary.
    std::vector<engine::RefPtr<Character>> staff;
    for (const auto& entry : characters_->entries()) {
        if (auto* character = engine::refCast<Character>(entry.object)) staff.emplace_back(character);
    }
    for (Character* character : staff) stepCharacter(character, dt);

    if (finger_->step(fingerInformation_, dt)) {
        fireShowNotification(FINGER_ID);
        finger_->setHasNoti(true);
    }

    if (atm_->step(atmInformation_, counter_)) {
        fireShowNotification(ATM_ID);
        atm_->setHasNotiBonus(true);
    }

    stepIncome();

    if (world_) world_->step(dt);

    stepCoins(dt);

    frameEffectSums_ = false;
    setComparisonAchievement();
    examineAchievements();

    history_.step(dt, *this);
}

// Counts down the character's attack and then checks its next upgrade. At level 0 there is no
// attack, but the upgrade check still runs. With an attack time of 2.5 s and 40 damage per second,
// an attack is worth 2 * 40 = 80 before bonuses and combo, and the wait starts again at 2.5 s. One
// call makes at most one attack, however large dt is.
void GameModel::stepCharacter(Character* character, float dt) {
    int id = character->getCharacterId();
    EntityCharacter* entity = getEntityCharacter(id);
    character->update(dt);

    if (character->getLevel() > 0) {
        // The time left is kept by character id. With nothing stored yet, the first attack waits a
        // full attack time.
        auto* stored = attacks_->getObjectForKey<engine::Float>(id);
        float attackTime = static_cast<float>(character->getAttackTime());
        float left = stored ? stored->getValue() : attackTime;
        left -= dt;
        if (left < 0) {
            // An attack pays its whole seconds' worth of damage; the overshoot is dropped.
            BigNumber* times = numberFromInt(static_cast<int>(std::trunc(character->getAttackTime())));
            engine::RefPtr<BigNumber> money = times->complexMultiply(character->getDps());
            createCoins(money, id);
            left = attackTime;
            // The coins' listeners ran: the box is looked up again rather than trusted.
            stored = attacks_->getObjectForKey<engine::Float>(id);
        }
        // The time left is counted down in its box: a new one each frame would be an allocation
        // and a dictionary write per staff character.
        if (stored)
            stored->setValue(left);
        else
            attacks_->setObject(engine::Float::create(left), id);
    }

    if (character->stepUpgrade(entity, dt)) {
        fireShowNotification(id);
        character->setHasNoti(true);
    }
}

namespace {

// Two nulls are equal and a null differs from any number. The same object is accepted without
// comparing digits.
bool sameNumber(const BigNumber* a, const BigNumber* b) {
    if (!a || !b) return a == b;
    return a == b || a->compare(b) == 0;
}

}  // namespace

// Refreshes the income figures and recomputes only what depends on a changed input. Each character
// above level 0 has a slot with its damage and the resulting income. For incomes of 100, 50 and 25
// the total is 175; if the second one's damage changes, its income alone is worked out again, and
// then the total is summed anew.
void GameModel::stepIncome() {
    const float atmPercent = atmBonusPercent();
    counter_->setTotalBonusPercentATM(atmPercent);
    IncomeMemo& memo = income_;
    const float sums[3] = {achievementEffectSum(0), achievementEffectSum(1), achievementEffectSum(2)};
    // The machine percent and the effect sums enter each staff income, so a change in one of them
    // makes every slot stale.
    const bool sameBonuses = memo.valid && memo.atmPercent == atmPercent && memo.sums[0] == sums[0] &&
                             memo.sums[1] == sums[1] && memo.sums[2] == sums[2];
    bool sameStaff = sameBonuses;
    size_t slot = 0;
    for (const auto& entry : characters_->entries()) {
        auto* character = engine::refCast<Character>(entry.object);
        if (!character || character->getLevel() <= 0) continue;
        const int id = character->getCharacterId();
        BigNumber* dps = character->getDps();
        if (slot == memo.staff.size()) memo.staff.emplace_back();
        StaffIncome& known = memo.staff[slot++];
        // Slots are matched by position, so the id is compared too: when a character joins or
        // drops out, those after it move to other slots and are worked out again.
        if (!sameBonuses || known.id != id || !known.perSecond || !sameNumber(known.dps, dps)) {
            sameStaff = false;
            known.id = id;
            known.dps = dps ? dps->add(0) : nullptr;
            known.perSecond = staffEarning(dps, id);
        }
        // Also set when the slot was reused, so a character object that has been replaced still
        // gets its figure.
        character->setMoneyPerSec(known.perSecond);
    }
    // Fewer characters earn than before. The leftover slots must go and the total must be summed
    // again, or it would keep the income of those who left.
    if (slot != memo.staff.size()) {
        sameStaff = false;
        memo.staff.resize(slot);
    }
    if (!sameStaff || !memo.total) {
        engine::RefPtr<BigNumber> total = numberFromInt(0);
        for (const StaffIncome& known : memo.staff) total = total->add(known.perSecond);
        memo.total = total;
    }
    // payHit() reads this total for the finger bonus of later taps.
    counter_->setTotalSpeed(memo.total);

    BigNumber* dpt = finger_->getDpt();
    const int bonusLevel = finger_->getBonusLevel();
    engine::Array* bonuses = fingerInformation_->getBonusInfo();
    const unsigned long bonusChanges = bonuses ? bonuses->getChangeCount() : 0;
    // The value of a tap depends on the staff total, the finger's own money per tap, its bonus
    // level and the bonus table. With 50 per tap, a total of 1000 and one bonus of 0.02, it is 70,
    // the same sum that payHit() multiplies by the combo.
    if (!sameStaff || !memo.perTouch || memo.fingerBonusLevel != bonusLevel ||
        memo.fingerBonuses != bonuses || memo.fingerBonusChanges != bonusChanges ||
        !sameNumber(memo.dpt, dpt)) {
        engine::RefPtr<BigNumber> bonus = bonusFinger(memo.total);
        memo.perTouch = dpt ? dpt->add(bonus) : bonus->add(0);
        memo.dpt = dpt ? dpt->add(0) : nullptr;
        memo.fingerBonusLevel = bonusLevel;
        memo.fingerBonuses = bonuses;
        memo.fingerBonusChanges = bonusChanges;
    }
    counter_->setMoneyPerTouch(memo.perTouch);
    memo.atmPercent = atmPercent;
    for (int type = 0; type < 3; ++type) memo.sums[type] = sums[type];
    memo.valid = true;
}

void GameModel::fireUpgradeAtmFace() {
    fireListeners<GameListener>(
        listeners_, [](GameListener* l) { return l->getUpgradeAtmFace(); }, nullptr);
}

// id is a target id: a staff character, the finger or the machine. The count goes up before the
// listeners run, so a callback that reads it sees the new notification included.
void GameModel::fireShowNotification(int id) {
    ++numberOfNoti_;
    soundModel_->playEffect(SOUND_NOTIFICATION, false, 0);
    fireListeners<NotificationListener>(
        listeners_, [](NotificationListener* l) { return l->getShowNotification(); },
        engine::Integer::create(id));
}

// Each call must answer one earlier fireShowNotification(), as the count is lowered without a
// check.
void GameModel::fireRemoveNotification(int id) {
    --numberOfNoti_;
    fireListeners<NotificationListener>(
        listeners_, [](NotificationListener* l) { return l->getRemoveNotification(); },
        engine::Integer::create(id));
}

void GameModel::fireChangeCharacter() {
    fireListeners<UpgradeListener>(
        listeners_, [](UpgradeListener* l) { return l->getChangeCharacter(); }, nullptr);
}

// Achievements have their own sound and listener type and leave numberOfNoti_ alone.
void GameModel::fireShowAchievementNoti(int id) {
    soundModel_->playEffect(SOUND_ACHIEVEMENT, false, 0);
    fireListeners<GUIListener>(
        listeners_, [](GUIListener* l) { return l->getShowAchievementNoti(); }, engine::Integer::create(id));
}

void GameModel::createWorld() {
    // The wrapper object is made once and kept; a later call asks the same one to create its world
    // again.
    if (!world_) world_ = std::make_unique<PhysicsWorld>();
    world_->createWorld();
}

void GameModel::createLand() {
    if (world_) world_->createLand(displayResolutionSize_.width);
}
