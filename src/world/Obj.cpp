#include "world/Obj.h"

#include <string>
#include <typeinfo>

#include "world/Face.h"
#include "world/WorldUtils.h"

namespace {

// The face at that index, or null. Faces are nearly always exactly Face, and a frame asks for
// every face of every coin: the exact type is checked first, the cast only for anything else.
Face* faceAt(const engine::Array* faces, size_t index) {
    engine::Ref* object = faces->objectAtIndex(index);
    if (object && typeid(*object) == typeid(Face)) return static_cast<Face*>(object);
    return dynamic_cast<Face*>(object);
}

}  // namespace

Obj* Obj::create() {
    return engine::createObject<Obj>();
}

Obj::Obj() : objId_(static_cast<int>(Utils::random() * 1e9)), faces_(engine::Array::create()) {}

Obj::~Obj() = default;

void Obj::addFace(Face* face) {
    faces_->addObject(face);
}

Face* Obj::getFace(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (size_t i = 0; i < faces_->count(); ++i) {
        Face* face = faceAt(faces_, i);
        if (face && face->getName() == name) return face;
    }
    return nullptr;
}

void Obj::removeFace(const std::string& name) {
    if (Face* face = getFace(name)) faces_->removeObject(face);
}

void Obj::setState(const std::string& stateName, const std::string& faceName) {
    Face* face = getFace(faceName);
    if (!face) return;
    if (engine::Action* state = face->getState(stateName)) face->setState(state);
}

void Obj::update(float dt) {
    if (!body_) return;
    body_->update(dt);
    // The body is read once for all the faces: every coin in flight comes here each frame.
    static const std::string MAIN = "main";
    const bool visible = body_->isVisible();
    const engine::Vec2 position = body_->getPosition();
    const engine::Vec2 anchor = body_->getAnchorPoint();
    const float rotation = -body_->getRotation();
    const float scaleX = body_->getScaleX();
    const float scaleY = body_->getScaleY();
    const bool flipX = body_->isFlipX();
    for (size_t i = 0; i < faces_->count(); ++i) {
        Face* face = faceAt(faces_, i);
        if (!face) continue;
        if (face->getName() == MAIN) face->setVisible(visible);
        face->setPosition(position + face->getOOVector());
        face->setAnchorPoint(anchor);
        face->setRotation(rotation);
        face->setScaleX(scaleX);
        face->setScaleY(scaleY);
        face->setFlippedX(flipX);
    }
}

void Obj::setPosition(const engine::Vec2& position) {
    if (body_) body_->setPosition(position);
}

engine::Vec2 Obj::getPosition() const {
    return body_ ? body_->getPosition() : engine::Vec2::ZERO;
}
