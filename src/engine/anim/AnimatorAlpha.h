#pragma once

namespace engine {

class GameObject;

// How an animator's "alpha" track fades an object: through its CanvasGroup when it has one
// (which fades everything under it), otherwise through the colour of each sprite, image,
// text and text mesh on the object itself.
class AnimatorAlpha {
public:
    static void Apply(GameObject& target, float alpha);
};

}  // namespace engine
