#include "Popup/KTPlayControlPopup.h"

namespace {
KTPlayControlPopup* current = nullptr;  // not owned: cleared when it hides or goes
}

KTPlayControlPopup* KTPlayControlPopup::create()
{
    if (!current) current = engine::createAutoreleased<KTPlayControlPopup>(IDENTITY);
    return current;
}

KTPlayControlPopup::~KTPlayControlPopup()
{
    if (current == this) current = nullptr;
}

void KTPlayControlPopup::hideFinished()
{
    if (current == this) current = nullptr;
    MZPopup::hideFinished();
}
