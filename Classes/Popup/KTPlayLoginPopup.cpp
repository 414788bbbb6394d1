#include "Popup/KTPlayLoginPopup.h"

#include "base/Log.h"
#include "KTAccountManagerC.h"

using namespace engine;

KTPlayLoginPopup* KTPlayLoginPopup::create() { return createAutoreleased<KTPlayLoginPopup>(IDENTITY); }

void KTPlayLoginPopup::load()
{
    MZPopup::load();
    // The callback touches no popup: the popup may be gone when it comes.
    KTAccountManagerC::showLoginView(true, [](bool success, KTUserC*, KTErrorC*) { log(success ? "true" : "false"); });
}

bool KTPlayLoginPopup::buttonPressed(Ref* sender)
{
    MZPopup::buttonPressed(sender);
    return false;
}
