#include "events/HotelEventButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void HotelEventButton::Awake() {
    if (tapArea != nullptr) {
        tap_ = tapArea->onClick().Subscribe([this] { Pressed(); });
    }
}

void HotelEventButton::SetBubbleImage(const engine::Template& bubbleArt) {
    if (bubbleImage != nullptr) {
        // The old art goes at the end of the frame; hidden now, it is not drawn meanwhile.
        bubbleImage->SetActive(false);
        engine().Destroy(*bubbleImage);
    }
    bubbleImage = &engine().Instantiate(bubbleArt, &gameObject());
    bubbleImage->SetActive(true);
}

void HotelEventButton::Pressed() {
    wildCardButtonPressed_.Raise();
}

void HotelEventButton::OnTriggerEnter2D(engine::BoxCollider2D& /*other*/) {
    wildCardButtonPressed_.Raise();
}
