#pragma once
// Writing objects and records to JSON through the field declarations, in the form the readers
// take back (see json_reader.h).
#include <functional>

#include "engine/core/fields.h"
#include "engine/core/json_file.h"

namespace engine {

class GameObject;

// Writes one object with its components and children. References to objects outside it are
// written as null; references inside get ids.
Json writeObject(const GameObject& object);
// Writes a record's fields, members in the order they are declared. Floats are written as the
// shortest decimal that reads back as the same float (0.1, not 0.10000000149011612).
OrderedJson writeRecord(const std::function<void(FieldVisitor&)>& visitFields);

}  // namespace engine
