#pragma once
// The build's version numbers and source-control identity, shipped as config/Version.json
// (written by the build from the project's version and the git commit), and the texts made
// from them: the main menu shows the long name, the debug info the full debug version.
//
//   {"VersionMajor": 0, "VersionMinor": 1, "VersionBuild": 0, "CloudBuildNumber": 0,
//    "Branch": "main", "CommitId": "4e265ef"}
#include <cstdint>
#include <string>

namespace engine {
class FieldVisitor;
}

namespace toolkit {

struct VersionData {
    int VersionMajor = 0;
    int VersionMinor = 1;
    int VersionBuild = 1;
    int CloudBuildNumber = 0;
    std::string Branch = "local";
    std::string CommitId = "unknown";

    // major * 1000000 + minor * 1000 + build (wraps like the 32-bit integer it is).
    std::int32_t GetVersionCode() const;
    // "major.minor"
    std::string GetVersionName() const;
    // "major.minor.build"
    std::string GetVersionLongName() const;
    // "branch-commit"
    std::string GetSourceVersion() const;
    // "major.minor.build-cloudBuild-branch-commit"
    std::string GetFullDebugVersion() const;

    void visitFields(engine::FieldVisitor& v);
};

}  // namespace toolkit
