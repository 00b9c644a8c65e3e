#pragma once
// How well the bot plays. The expert sees every threat at once, aims the shield exactly and
// plans its lunges. The casual bot plays like a new player: it reacts a quarter of a second
// late, aims the shield roughly and lunges only at an enemy right ahead of it.
#include <optional>
#include <string_view>

namespace game {

enum class BotSkill { Expert, Casual };

// "expert" or "casual".
std::string_view botSkillName(BotSkill skill);
// The skill of that name; none for another name.
std::optional<BotSkill> botSkillNamed(std::string_view name);

}  // namespace game
