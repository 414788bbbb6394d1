/*
 * Scales a popup up on show and down to nothing on hide, leaving the run and its end report to the
 * base class.
 */
#include "Tools/Popup/RQPopupAnimationPop.h"

#include "actions/EaseBackIn.h"
#include "actions/EaseBackOut.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "Tools/Popup/RQPopup.h"

using namespace engine;

RQPopupAnimationPop* RQPopupAnimationPop::create() { return createAutoreleased<RQPopupAnimationPop>(); }

void RQPopupAnimationPop::animateShow(RQPopup* popup)
{
    if (!popup) return;
    popup->setScale(0.2f);
    // The back easing swells slightly past full size before settling at 1.
    show(popup, Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 1.0f))));
}

void RQPopupAnimationPop::animateHide(RQPopup* popup)
{
    if (!popup) return;
    popup->setScale(1.0f);
    hide(popup, Sequence::create(EaseBackIn::create(ScaleTo::create(0.2f, 0.0f))));
}
