/*
 * Loads the base popup first, then passes the notice's wording and placement to
 * buildWorldMapNotice.
 */
#include "GameMenu/ComingSoonPopup.h"

#include "GameMenu/WorldMapNotice.h"

ComingSoonPopup* ComingSoonPopup::create() { return engine::createAutoreleased<ComingSoonPopup>(IDENTITY); }

void ComingSoonPopup::load()
{
    MZNoticePopup::load();
    buildWorldMapNotice(this, "關卡全破", "恭喜你！主線關卡已經全破囖\n敬請期待改版", engine::Vec2(0, -55), 1.0f);
}
