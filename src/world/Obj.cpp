#include "world/Obj.h"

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
    for (size_t i = 0; i < faces_->count(); ++i) {
        Face* face = faceAt(faces_, i);
        if (!face) continue;
        if (face->getName() == "main") face->setVisible(body_->isVisible());
        face->setPosition(body_->getPosition() + face->getOOVector());
        face->setAnchorPoint(body_->getAnchorPoint());
        face->setRotation(-body_->getRotation());
        face->setScaleX(body_->getScaleX());
        face->setScaleY(body_->getScaleY());
        face->setFlippedX(body_->isFlipX());
    }
}

void Obj::setPosition(const engine::Vec2& position) {
    if (body_) body_->setPosition(position);
}

engine::Vec2 Obj::getPosition() const {
    return body_ ? body_->getPosition() : engine::Vec2::ZERO;
}
