#include "frontend/DevToolsFixture.h"

void DevToolsFixture::BootMenu(bool development) {
    engine::Application::Facts facts;
    facts.developmentBuild = development;
    facts.identifier = packageIdentifier;
    facts.dataFolder = dataFolder.Path();
    engine.application().SetFacts(facts);
    // A later start: the menu stays, where a first start would go on into the tutorial.
    settings().SetInt("TutorialDone", 1);
    ASSERT_NO_FATAL_FAILURE(LoadContent());
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
    engine.scenes().CarryOutPendingLoad(engine);
    Step();
}
