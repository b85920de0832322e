// Message-map lookups and the routing of commands to their handlers.
#include "winui/CmdTarget.h"

const CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", static_cast<int>(sizeof(CCmdTarget)), nullptr,
                                                   RUNTIME_CLASS(CObject)};

const CRuntimeClass* CCmdTarget::GetRuntimeClass() const
{
    return &classCCmdTarget;
}

const winui::MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const winui::MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const winui::MessageMap map = {nullptr, entries};
    return &map;
}

const winui::MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const winui::MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    for (const winui::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr)
        for (const winui::MessageMapEntry* e = map->entries; e->message != 0; ++e)
            if (e->message == message && e->code == code && id >= e->idFirst && id <= e->idLast)
                return e;
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const UINT raw = static_cast<UINT>(nCode);
    const bool notify = raw != CN_UPDATE_COMMAND_UI && HIWORD(raw) == WM_NOTIFY;
    const UINT message = notify ? WM_NOTIFY : WM_COMMAND;
    for (const winui::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr)
        for (const winui::MessageMapEntry* e = map->entries; e->message != 0; ++e) {
            if (e->message != message || nID < e->idFirst || nID > e->idLast)
                continue;
            // Notification codes travel in 16 bits inside nCode.
            if (notify ? LOWORD(e->code) != LOWORD(raw) : e->code != raw)
                continue;
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            const winui::MessageCall call{message, 0, 0, nID, pExtra};
            BOOL handled = TRUE;
            e->thunk(this, call, handled);
            if (handled)
                return TRUE;
        }
    return FALSE;
}
