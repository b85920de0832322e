#include "shellui/TransportPanel.h"

IMPLEMENT_DYNAMIC(CQVTDialogBar, CDialogBar)

namespace {

TransportBarMaker TheTransportBarMaker = nullptr;

} // namespace

void SetTransportBarMaker(TransportBarMaker maker)
{
    TheTransportBarMaker = maker;
}

CQVTDialogBar* MakeTransportBar()
{
    return TheTransportBarMaker ? TheTransportBarMaker() : nullptr;
}
