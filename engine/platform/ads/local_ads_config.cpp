/*
 * Fills a LocalAdsConfig from two sources: visitFields ties its members to named fields with
 * limits, and applyAdsOption lays the key=value pairs of an app option over a config that already
 * has values. The option is cut at commas, and applyPair looks each key up in a table of member
 * pointers, so one loop serves all the float settings. A refusal comes back as false with a text
 * that names the key or the pair at fault.
 */
#include "engine/platform/ads/local_ads_config.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/fields.h"

namespace engine {
namespace {

// In the order of AdKind's enumerators, so a name's index is the enumerator's value.
constexpr std::string_view kAdKindNames[] = {"Interstitial", "Rewarded", "Banner"};

constexpr Limits<float> kChance{0.0f, 1.0f};
constexpr Limits<float> kSeconds{0.0f, 3600.0f};
constexpr Limits<float> kLength{0.1f, 3600.0f};

// One key of the option: the field it sets and the values it accepts.
struct OptionKey {
    std::string_view key;
    float LocalAdsConfig::*field;
    float min;
    float max;
};

// The ranges repeat the limits in visitFields, so change both together. The seed has no row
// because `field` can point only to a float member.
constexpr std::array kOptionKeys = {
    OptionKey{"fill", &LocalAdsConfig::fillRate, 0, 1},
    OptionKey{"latency", &LocalAdsConfig::loadLatency, 0, 3600},
    OptionKey{"fail", &LocalAdsConfig::failureRate, 0, 1},
    OptionKey{"length", &LocalAdsConfig::adLength, 0.1f, 3600},
    OptionKey{"skip", &LocalAdsConfig::skipAfter, 0, 3600},
    OptionKey{"close", &LocalAdsConfig::autoCloseAfter, -1, 3600},
    OptionKey{"init", &LocalAdsConfig::initLatency, 0, 3600},
    OptionKey{"retry", &LocalAdsConfig::retryDelay, 0, 3600},
};

// The whole text must be a number: for "5s" from_chars stops at the "s", short of the end, and the
// text is refused. It does read "inf" and "nan", which is why isfinite is asked as well.
bool parseNumber(std::string_view text, double& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

std::string numberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

bool applyPair(std::string_view key, std::string_view text, LocalAdsConfig& config,
               std::string& error) {
    double value = 0;
    if (!parseNumber(text, value)) {
        error = "--ads " + std::string(key) + ": '" + std::string(text) + "' is not a number";
        return false;
    }
    if (key == "seed") {
        // The range is checked before the cast below, because converting a double that does not
        // fit the integer is undefined. "1e3" passes as 1000, while "1.5" fails the floor test.
        if (value < 0 || value > 4294967295.0 || value != std::floor(value)) {
            error = "--ads seed: '" + std::string(text) + "' is not a whole number from 0";
            return false;
        }
        config.seed = std::int64_t(value);
        return true;
    }
    for (const OptionKey& k : kOptionKeys) {
        if (k.key != key) continue;
        if (value < k.min || value > k.max) {
            error = "--ads " + std::string(key) + ": " + std::string(text) + " is outside " +
                    numberText(k.min) + " to " + numberText(k.max);
            return false;
        }
        config.*k.field = float(value);
        return true;
    }
    error = "--ads: unknown key '" + std::string(key) + "' (" + adsOptionHelp() + ")";
    return false;
}

}  // namespace

std::span<const std::string_view> enumNames(AdKind) {
    return kAdKindNames;
}

void AdPlacement::visitFields(FieldVisitor& v) {
    visit(v, "id", id);
    visit(v, "kind", kind);
}

void LocalAdsConfig::visitFields(FieldVisitor& v) {
    visit(v, "initLatency", initLatency, kSeconds);
    visit(v, "fillRate", fillRate, kChance);
    visit(v, "loadLatency", loadLatency, kSeconds);
    visit(v, "retryDelay", retryDelay, kSeconds);
    visit(v, "failureRate", failureRate, kChance);
    visit(v, "adLength", adLength, kLength);
    visit(v, "skipAfter", skipAfter, kSeconds);
    visit(v, "autoCloseAfter", autoCloseAfter, Limits<float>{-1.0f, 3600.0f});
    visit(v, "seed", seed, Limits<std::int64_t>{0, 4294967295});
    visit(v, "placements", placements);
}

// With duplicate ids the first one wins. The pointer goes into `placements` and dies when that
// vector changes.
const AdPlacement* LocalAdsConfig::placement(std::string_view id) const {
    for (const AdPlacement& p : placements)
        if (p.id == id) return &p;
    return nullptr;
}

// Built from the table, so a new row shows up here by itself; the seed is added by hand.
std::string adsOptionHelp() {
    std::string text = "keys:";
    for (const OptionKey& k : kOptionKeys) text += " " + std::string(k.key) + ",";
    return text + " seed";
}

bool applyAdsOption(std::string_view option, LocalAdsConfig& config, std::string& error) {
    // The pairs go into a copy, so "fill=0.5,foo=1" fails at the second pair and leaves `config`
    // without the first. When a key comes twice, the last one wins.
    LocalAdsConfig changed = config;
    if (option.empty()) {
        error = "--ads needs key=value pairs (" + adsOptionHelp() + ")";
        return false;
    }
    while (!option.empty()) {
        const size_t comma = option.find(',');
        const std::string_view pair = option.substr(0, comma);
        // A comma at the very end leaves nothing to read and ends the loop, but an empty pair
        // between two commas has no "=" and is refused.
        option = comma == std::string_view::npos ? std::string_view() : option.substr(comma + 1);
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            error = "--ads: '" + std::string(pair) + "' is not key=value";
            return false;
        }
        if (!applyPair(pair.substr(0, equals), pair.substr(equals + 1), changed, error))
            return false;
    }
    config = changed;
    return true;
}

}  // namespace engine
