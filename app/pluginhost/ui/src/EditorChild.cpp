#include "pluginhostui/EditorChildren.h"

#include "pluginhost/PluginInstance.h"
#include "shellui/PluginHost.h"
#include "winui/NativeHost.h"

BEGIN_MESSAGE_MAP(CVstEitorChild, CWnd)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

LPCSTR ChildClass()
{
    static const LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS | CS_BYTEALIGNWINDOW, ::LoadCursor(nullptr, IDC_ARROW),
                                                   static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
    return name;
}

} // namespace

CVstEitorChild::~CVstEitorChild()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CVstEitorChild::CreateChild(CWnd* parent)
{
    if (!CreateEx(0, ChildClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, 0))
        return FALSE;
    native_ = winui::AttachNativeHost(m_hWnd);
    return TRUE;
}

BOOL CVstEitorChild::EmbedForeignWindow(unsigned long windowId)
{
    return winui::EmbedForeignWindow(m_hWnd, windowId) ? TRUE : FALSE;
}

void CVstEitorChild::BringEditorToTop()
{
    if (instance)
        instance->Dispatch(effEditTop);
}

void CVstEitorChild::OnPaint()
{
    // The plug-in draws its own windows.
    ValidateRect(nullptr);
}

void CVstEitorChild::OnDestroy()
{
    if (instance) {
        instance->Dispatch(effEditClose);
        instance->editorOpen = 0;
    }
    EditorWindowMap::Unregister(m_hWnd);
    winui::DetachNativeHost(m_hWnd);
    native_ = 0;
    CWnd::OnDestroy();
}

void CVstEitorChild::PostNcDestroy()
{
    if (instance)
        instance->editorOpen = 0;
}
