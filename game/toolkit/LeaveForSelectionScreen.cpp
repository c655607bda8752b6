#include "toolkit/LeaveForSelectionScreen.h"

#include "actions/Actions.h"
#include "menus/Level_Screen.h"
#include "platform/demoClass.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/TransitionFade.h"
#include "toolkit/SceneToolkit.h"

void leaveForSelectionScreen(engine::Node* layer) {
    engine::Director::shared().eventDispatcher().setEnabled(false);
    demoClass::ShowFullScreenAd();
    // The screen's fade is too short to decode its pictures in: they start now.
    askForPictures(Level_Screen::entryPictures());
    layer->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([] {
                                     engine::Director& director = engine::Director::shared();
                                     // Before the new scene is made: the selection screen locks its
                                     // own entry.
                                     director.eventDispatcher().setEnabled(true);
                                     director.replaceScene(engine::TransitionFade::create(
                                         0.1f, Level_Screen::createScene()));
                                 })));
}
