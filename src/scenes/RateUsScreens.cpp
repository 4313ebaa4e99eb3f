#include "scenes/RateUsScreens.h"

#include "common/DrawOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/RateUsPanel_Ctl.h"
#include "records/GameManagerRecords.h"
#include "records/TuningRecords.h"
#include "scenes/SceneContent.h"
#include "scenes/UiBuilder.h"

namespace {

struct Step {
    engine::GameObject* object = nullptr;
    engine::Button* first = nullptr;
    engine::Button* second = nullptr;
};

engine::Button& Answer(engine::GameObject& step, const char* name,
                       const UiBuilder::PanelLayout& place, const char* caption,
                       const RateUsLayout& layout) {
    engine::Button& button = UiBuilder::ButtonPanel(step, name, place);
    UiBuilder::Label(button.gameObject(), "Caption", UiBuilder::Fill(), caption, layout.caption);
    return button;
}

Step BuildStep(engine::GameObject& card, const char* name, const char* line,
               const char* firstCaption, const char* secondCaption, const RateUsLayout& layout) {
    Step step;
    step.object = &UiBuilder::Element(card, name, UiBuilder::Fill());
    UiBuilder::Label(*step.object, "Line", line, layout.line);
    step.first = &Answer(*step.object, "FirstAnswer", layout.firstAnswer, firstCaption, layout);
    step.second = &Answer(*step.object, "SecondAnswer", layout.secondAnswer, secondCaption, layout);
    return step;
}

}  // namespace

void RateUsScreens::Register(engine::Templates& templates, const GameServices& services,
                             const SceneContent& content) {
    const RateUsLayout* layout = &content.Screens().rateUs;
    // The records outlive every scene (the app holds them for the run).
    const GameManagerRecords* records = &services.records.GameManager();
    templates.Register(RateUsPanel_Ctl::resourcePath, [layout, records](engine::GameObject& root) {
        auto& panel = root.AddComponent<RateUsPanel_Ctl>();
        panel.ANDROID_RATE_URL = records->storePageUrl;
        panel.subject = records->supportSubject;
        root.AddComponent<engine::Canvas>().SetSortingOrder(DrawOrder::rateUsCanvas);
        UiBuilder::Backdrop(root, "Shade", layout->shade);
        engine::GameObject& card = UiBuilder::Panel(root, "Card", layout->card).gameObject();

        Step intro = BuildStep(card, "Question", "Enjoying your stay at the hotel?", "YES!",
                               "NOT REALLY", *layout);
        panel.rateUsIntro = intro.object;
        panel.introPositiveAnswer = intro.first;
        panel.introNegativeAnswer = intro.second;
        Step positive =
            BuildStep(card, "Rate", "Wonderful! Would you rate us in the store? It helps a lot.",
                      "RATE NOW", "NO THANKS", *layout);
        panel.rateUsPositive = positive.object;
        panel.rateUsPositivePositiveAnswer = positive.first;
        panel.rateUsPositiveNegativeAnswer = positive.second;
        Step negative =
            BuildStep(card, "Write", "Sorry to hear that. Would you tell us what to do better?",
                      "WRITE TO US", "NO THANKS", *layout);
        panel.rateUsNegative = negative.object;
        panel.rateUsNegativePositiveAnswer = negative.first;
        panel.rateUsNegativeNegativeAnswer = negative.second;

        panel.noticeText = &UiBuilder::Label(card, "Notice", "", layout->notice);
    });
}
