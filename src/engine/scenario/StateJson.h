#pragma once
// State as JSON for dumps and checks: field values by their table, objects, the scene tree and
// preference values. Pure readers: nothing here changes the world.
#include <nlohmann/json.hpp>

#include <string>

#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/ScenarioVerbs.h"

namespace pf::scenario {

// The field's value as a scene file would write it (references as object paths).
nlohmann::json FieldJson(const FieldInfo& f, Component& c);
// An object with its transform, components and their fields, and its children's names.
nlohmann::json ObjectJson(const GameObject& o);
// The object tree below o: names, activity, component classes.
nlohmann::json TreeJson(const GameObject& o);
nlohmann::json PrefJson(const PrefValue& v);
// One line of JSON text. Bytes that are not UTF-8 (a stored text may hold any) are written as
// U+FFFD instead of stopping the dump.
std::string Dump(const nlohmann::json& j);
const char* PrefTypeName(const PrefValue& v);

// The first component of the named class on an active object, or nullptr.
Component* FindComponentByType(const std::string& typeName);

}  // namespace pf::scenario
