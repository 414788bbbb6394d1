/*
 * Runs the base popup's load, then has buildWorldMapNotice add the title, message and layout
 * values.
 */
#include "GameMenu/AllDonePopup.h"

#include "GameMenu/WorldMapNotice.h"

AllDonePopup* AllDonePopup::create() { return engine::createAutoreleased<AllDonePopup>(IDENTITY); }

void AllDonePopup::load()
{
    MZNoticePopup::load();
    buildWorldMapNotice(this, "闇黑傳送門", "負傷的路西法消失於傳送門中！\n追逐魔王的身影進入影世界吧！",
                        engine::Vec2(2, -50), 0.9f);
}
