#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Sprite.h"

// Achievement status: locked, revealed (bought on the board but still locked), unlocked.
constexpr int ACHIEVEMENT_STATUS_LOCKED = 0;
constexpr int ACHIEVEMENT_STATUS_REVEALED = 1;
constexpr int ACHIEVEMENT_STATUS_UNLOCKED = 2;

// Achievement type, which also picks the record class.
constexpr int ACHIEVEMENT_TYPE_MONEY = 0;
constexpr int ACHIEVEMENT_TYPE_LEVEL = 1;
constexpr int ACHIEVEMENT_TYPE_OTHER = 2;

// Picture every achievement starts with.
inline constexpr const char* ACHIEVEMENT_LOCKED_FRAME = "achievement/locked.png";

// A goal from the achievement table. Every frame the model copies the goal's measure into the
// record and asks examine() whether it is met; a met goal unlocks for good.
class AbstractAchievement : public engine::Ref {
public:
    ~AbstractAchievement() override = default;

    // Picks the measure the model copies in.
    virtual int getAchievementID() const { return achievementID_; }
    virtual void setAchievementID(int value) {
        achievementID_ = value;
        ++idChanges_;
    }
    // Goes up whenever any achievement's id is set: what was worked out from the ids is stale.
    static unsigned long getIdChangeCount() { return idChanges_; }
    virtual std::string getName() const { return name_; }
    virtual void setName(std::string value) { name_ = std::move(value); }
    virtual std::string getDescription() const { return description_; }
    virtual void setDescription(std::string value) { description_ = std::move(value); }
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    // 0 every character, 1 the grandma, 2 the game designer.
    virtual int getEffectType() const { return effectType_; }
    virtual void setEffectType(int value) {
        effectType_ = value;
        ++effectChanges_;
    }
    // Income raise as a fraction: 0.1 is 10 %.
    virtual float getEffectPercent() const { return effectPercent_; }
    virtual void setEffectPercent(float value) {
        effectPercent_ = value;
        ++effectChanges_;
    }
    virtual int getStatus() const { return status_; }
    virtual void setStatus(int value) {
        status_ = value;
        ++effectChanges_;
    }
    // Goes up whenever any achievement's status, effect type or effect percent is set: the effect
    // sums worked out before may be stale.
    static unsigned long getEffectChangeCount() { return effectChanges_; }
    // The card shown on the achievement board (the game gives it a Face). The records know no
    // game objects, so whoever loads the table makes the face (see loadAchievementTable).
    virtual engine::Sprite* getFace() const { return face_; }
    virtual void setFace(engine::Sprite* value) { face_ = value; }
    // True when the goal is met; then the status becomes unlocked.
    virtual bool examine() { return true; }

    // The sprite frame the face was made from.
    std::string getFaceFrame() const { return faceFrame_; }
    void setFaceFrame(std::string value) { faceFrame_ = std::move(value); }

protected:
    AbstractAchievement() = default;
    // The fields every subclass's init() starts from.
    void resetFields();

private:
    static inline unsigned long idChanges_ = 0;
    static inline unsigned long effectChanges_ = 0;
    int achievementID_ = -1;
    std::string name_;
    std::string description_;
    int type_ = -1;
    int effectType_ = -1;
    float effectPercent_ = 0;
    int status_ = ACHIEVEMENT_STATUS_LOCKED;
    engine::RefPtr<engine::Sprite> face_;
    std::string faceFrame_;
};
