#pragma once
// An identity number that copies do not share: a copied mesh or material is a new thing for
// the renderer's caches and batches.
#include <cstdint>

namespace engine {

class UniqueId {
public:
    UniqueId() : value_(next()) {}
    UniqueId(const UniqueId&) : value_(next()) {}
    UniqueId& operator=(const UniqueId&) { return *this; }
    uint32_t value() const { return value_; }

private:
    static uint32_t next();
    uint32_t value_;
};

}  // namespace engine
