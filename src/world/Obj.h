#pragma once

#include <string>

#include "engine/Array.h"
#include "engine/Ref.h"
#include "engine/Types.h"
#include "world/Body.h"

class Face;

// A thing on the play field: a body that says where it is, and faces that show it. Once a frame
// update() moves the body and lays the faces over it.
class Obj : public engine::Ref {
public:
    static Obj* create();

    Obj();
    ~Obj() override;
    bool init() { return faces_ != nullptr; }

    // Random in [0, 1e9), drawn when the object is made.
    virtual int getObjId() const { return objId_; }
    virtual Body* getBody() const { return body_; }
    // The object keeps (retains) the body and lets the old one go.
    virtual void setBody(Body* body) { body_ = body; }
    // In drawing order of the frame step; the first is normally "main".
    virtual engine::Array* getFaces() const { return faces_; }

    void addFace(Face* face);
    // The first face of that name, or null.
    Face* getFace(const std::string& name) const;
    // Takes out the first face of that name, if any.
    void removeFace(const std::string& name);
    // Switches the named face to one of its registered states; unknown faces or states change nothing.
    void setState(const std::string& stateName, const std::string& faceName);

    // Moves the body by its velocities and copies it onto every face: position plus the face's
    // offset, anchor, rotation (bodies turn counter-clockwise, faces clockwise), scale and mirroring.
    // Only "main" takes the body's visibility; other faces show or hide on their own.
    void update(float dt);

    void setPosition(const engine::Vec2& position);
    // The body's position; the origin without a body.
    engine::Vec2 getPosition() const;

private:
    int objId_;
    engine::RefPtr<Body> body_;
    engine::RefPtr<engine::Array> faces_;
};
