#pragma once

#include <string>

#include "engine/Dictionary.h"
#include "engine/Ref.h"

// The table of staff characters.
class EntityRepository : public engine::Ref {
public:
    static EntityRepository* create();

    // EntityCharacter by characterId, in the order the ids first appeared.
    virtual engine::Dictionary* getCharacterList() const { return characterList_; }
    virtual bool init();

protected:
    EntityRepository() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    engine::RefPtr<engine::Dictionary> characterList_;
};
