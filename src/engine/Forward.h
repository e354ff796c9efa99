#pragma once

#include <memory>

/// Declares the engine's classes for headers that only hold handles to them.
namespace engine {

class Component;
class Node;

class BoxCollider;
class CapsuleCollider;
class Collider;
class HingeJoint;
class MeshCollider;
class RagdollJoint;
class RigidBody;
class SphereCollider;
class SprungWheel;
struct Contact;
struct RayHit;
struct Surface;

class Animator;
class Cape;
struct AnimationClip;
struct AnimationGraph;

class NavAgent;
class NavMesh;
class NavObstacle;

class BoltRenderer;
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleEmitter;
class Renderer;
class SkinnedRenderer;
class SpriteRenderer;
class TrailRenderer;
class WorldText;
struct Material;
struct Mesh;
struct Sprite;
struct Texture;

class AudioSource;
struct AudioClip;

// Assets are shared between their users. All but materials are immutable once made.
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;
using AnimationGraphPtr = std::shared_ptr<const AnimationGraph>;
using AudioClipPtr = std::shared_ptr<const AudioClip>;
using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<const Mesh>;
using SpritePtr = std::shared_ptr<const Sprite>;
using SurfacePtr = std::shared_ptr<const Surface>;
using TexturePtr = std::shared_ptr<const Texture>;

namespace ui {
class AspectFitter;
class Button;
class Canvas;
class EventRelay;
class Graphic;
class GridLayout;
class Group;
class Image;
class KeyBinding;
class ListLayout;
class Rect;
class ScrollList;
class Slider;
class Text;
class Toggle;
struct Pointer;
}  // namespace ui

}  // namespace engine
