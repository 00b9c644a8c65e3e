#pragma once
// Registers the rendering components for data files: MeshFilter, MeshRenderer, Camera,
// TrailRenderer, ParticleSystem.
namespace engine {
void registerRenderTypes();
}
