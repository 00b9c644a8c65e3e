#pragma once

namespace sdk {

// Registers the SDK's components and configuration assets: the facade, the ads controller, its
// provider and frequency cap, the cohorts, the toolkit's ads layer.
void registerSdkTypes();

}  // namespace sdk
