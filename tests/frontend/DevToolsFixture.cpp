#include "frontend/DevToolsFixture.h"

void DevToolsFixture::BootMenu(bool development) {
    engine::Application::Facts facts;
    facts.developmentBuild = development;
    facts.identifier = packageIdentifier;
    facts.dataFolder = dataFolder.Path();
    engine.application().SetFacts(facts);
    ASSERT_NO_FATAL_FAILURE(LoadContent());
    ASSERT_TRUE(engine.scenes().LoadScene("MainMenu"));
    engine.scenes().CarryOutPendingLoad(engine);
    Step();
}
