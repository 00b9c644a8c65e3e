/*
 * Builds the version texts and the numeric code from the stored fields. The texts are layered: the
 * long name extends the short one, and the debug text joins the long name, the cloud build number
 * and the source version.
 */
#include "toolkit/device/version_data.h"

#include "engine/core/fields.h"

namespace toolkit {

// Version 1.2.3 gives 1002003. Codes stay distinct and in order only while minor and build lie
// between 0 and 999: 0.1.1000 and 0.2.0 both give 2000.
std::int32_t VersionData::GetVersionCode() const {
    // Computed unsigned: a version out of range wraps instead of overflowing.
    const auto code = std::uint32_t(VersionMajor) * 1000000u + std::uint32_t(VersionMinor) * 1000u +
                      std::uint32_t(VersionBuild);
    return std::int32_t(code);
}

std::string VersionData::GetVersionName() const {
    return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor);
}

std::string VersionData::GetVersionLongName() const {
    return GetVersionName() + "." + std::to_string(VersionBuild);
}

std::string VersionData::GetSourceVersion() const {
    return Branch + "-" + CommitId;
}

std::string VersionData::GetFullDebugVersion() const {
    return GetVersionLongName() + "-" + std::to_string(CloudBuildNumber) + "-" + GetSourceVersion();
}

void VersionData::visitFields(engine::FieldVisitor& v) {
    engine::visit(v, "VersionMajor", VersionMajor);
    engine::visit(v, "VersionMinor", VersionMinor);
    engine::visit(v, "VersionBuild", VersionBuild);
    engine::visit(v, "CloudBuildNumber", CloudBuildNumber);
    engine::visit(v, "Branch", Branch);
    engine::visit(v, "CommitId", CommitId);
}

}  // namespace toolkit
