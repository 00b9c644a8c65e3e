/*
 * Converts bot skills to names and back; the lookup compares against botSkillName itself, so both
 * directions always agree.
 */
#include "game/autoplay/bot_skill.h"

namespace game {

std::string_view botSkillName(BotSkill skill) {
    return skill == BotSkill::Casual ? "casual" : "expert";
}

std::optional<BotSkill> botSkillNamed(std::string_view name) {
    for (const BotSkill skill : {BotSkill::Expert, BotSkill::Casual})
        if (botSkillName(skill) == name) return skill;
    return std::nullopt;
}

}  // namespace game
