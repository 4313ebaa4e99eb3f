/*
 * Registers a builder that puts the rate-us panel together from UiBuilder pieces on the root
 * object it is handed. The builder adds the panel component, a canvas and a card, places three
 * steps on the card, and stores pointers to the built objects and buttons in the component. The
 * steps go through one helper with one layout, so they differ just in name and words.
 */
#include "scenes/RateUsScreens.h"

#include "common/DrawOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frontend/RateUsPanel_Ctl.h"
#include "records/GameManagerRecords.h"
#include "records/TuningRecords.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

// What the panel keeps of a built step, as borrowed pointers. The line's label is left out because
// its text is set once, at building.
struct Step {
    engine::GameObject* object = nullptr;
    engine::Button* first = nullptr;
    engine::Button* second = nullptr;
};

engine::Button& Answer(engine::GameObject& step, const char* name,
                       const UiBuilder::PillLayout& layout, const char* caption,
                       const GameServices& services) {
    return UiBuilder::PillButton(step, name, layout, caption, services.sounds);
}

Step BuildStep(engine::GameObject& card, const char* name, const char* line,
               const char* firstCaption, const char* secondCaption, const RateUsLayout& layout,
               const GameServices& services) {
    Step step;
    // The step fills the card, so its line and answers are placed against the card itself,
    // whichever step it is.
    step.object = &UiBuilder::Element(card, name, UiBuilder::Fill());
    UiBuilder::Label(*step.object, "Line", line, layout.line);
    step.first = &Answer(*step.object, "FirstAnswer", layout.firstAnswer, firstCaption, services);
    step.second =
        &Answer(*step.object, "SecondAnswer", layout.secondAnswer, secondCaption, services);
    return step;
}

}  // namespace

void RateUsScreens::Register(engine::Templates& templates, const GameServices& services,
                             const SceneContent& content) {
    // The builder keeps this address and reads the layout when it runs, so the content must stay
    // where it is: moving it breaks the panel as surely as destroying it.
    const RateUsLayout* layout = &content.Screens().rateUs;
    templates.Register(RateUsPanel_Ctl::resourcePath, [layout, services](engine::GameObject& root) {
        auto& panel = root.AddComponent<RateUsPanel_Ctl>();
        // The records outlive every scene (the app holds them for the run).
        const GameManagerRecords& settings = services.records.GameManager();
        panel.ANDROID_RATE_URL = settings.storePageUrl;
        panel.subject = settings.supportSubject;
        // Over the result screen, or whatever it opens over.
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(DrawOrder::rateUsCanvas);
        panel.animator = &UiBuilder::PopupRoot(root, layout->popup, services.sounds);
        engine::GameObject& card = *UiBuilder::Card(root, "Card", layout->card, "RATE US").card;

        // The three steps overlap on the card, and none is switched off here.
        Step intro = BuildStep(card, "Question", "Enjoying your stay at the hotel?", "YES!",
                               "NOT REALLY", *layout, services);
        panel.rateUsIntro = intro.object;
        panel.introPositiveAnswer = intro.first;
        panel.introNegativeAnswer = intro.second;
        Step positive =
            BuildStep(card, "Rate", "Wonderful! Would you rate us in the store? It helps a lot.",
                      "RATE NOW", "NO THANKS", *layout, services);
        panel.rateUsPositive = positive.object;
        panel.rateUsPositivePositiveAnswer = positive.first;
        panel.rateUsPositiveNegativeAnswer = positive.second;
        Step negative =
            BuildStep(card, "Write", "Sorry to hear that. Would you tell us what to do better?",
                      "WRITE TO US", "NO THANKS", *layout, services);
        panel.rateUsNegative = negative.object;
        panel.rateUsNegativePositiveAnswer = negative.first;
        panel.rateUsNegativeNegativeAnswer = negative.second;

        // A child of the card and not of a step, so hiding a step leaves it in place.
        panel.noticeText = &UiBuilder::Label(card, "Notice", "", layout->notice);
    });
}
