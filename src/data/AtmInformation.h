#pragma once

#include <string>

#include "engine/Array.h"
#include "engine/Ref.h"

// The cash machine as the design table describes it.
class AtmInformation : public engine::Ref {
public:
    static AtmInformation* create();

    // AtmBonus steps; each one's bonusId is its position.
    virtual engine::Array* getBonusInfo() const { return bonusInfo_; }
    virtual std::string getAvatarImage() const { return avatarImage_; }
    virtual void setAvatarImage(std::string value) { avatarImage_ = std::move(value); }
    virtual bool init();

protected:
    AtmInformation() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    engine::RefPtr<engine::Array> bonusInfo_;
    std::string avatarImage_;
};
