#pragma once
#include <cstddef>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

struct ContactPoint {
    Vec3 point{0.f};
    Vec3 normal{0.f, 1.f, 0.f};  // away from the other shape, towards the receiver
    float separation = 0.f;      // negative while the shapes overlap
};

// The contact points of one touching pair of shapes: at most one, kept in place so that an event allocates
// nothing.
class ContactList {
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    const ContactPoint& front() const { return at(0); }
    const ContactPoint& at(std::size_t i) const {
        if (i >= size_) throw std::out_of_range("ContactList::at");
        return point_;
    }
    const ContactPoint* begin() const { return &point_; }
    const ContactPoint* end() const { return &point_ + size_; }
    void push_back(const ContactPoint& p) {
        if (size_ != 0) throw std::length_error("a pair of shapes touches at one point");
        point_ = p, size_ = 1;
    }

private:
    ContactPoint point_;
    std::size_t size_ = 0;
};

// What a receiver of onCollisionEnter/Stay/Exit learns about the shape it touches.
struct Collision {
    Handle<Collider> collider;      // the other shape
    Handle<GameObject> gameObject;  // the other shape's object
    Handle<Rigidbody> rigidbody;    // the other shape's body; empty for a static shape
    Vec3 relativeVelocity{0.f};     // the other body's velocity as seen from the receiver's body
    ContactList contacts;           // the touching point; none when it ends
};

}  // namespace engine
