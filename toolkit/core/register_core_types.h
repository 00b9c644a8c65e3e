#pragma once

namespace toolkit {

// Registers the toolkit core components (PooledObject, PoolsManager, DelayedDestroy, SortingLayer).
void registerToolkitCoreTypes();

}  // namespace toolkit
