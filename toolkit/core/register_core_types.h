#pragma once

namespace toolkit {

// Registers the toolkit core components (PooledObject, PoolsManager, DelayedDestroy).
void registerToolkitCoreTypes();

}  // namespace toolkit
