#include "shellui/TouchInput.h"

#include "win32/timeapi.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kEpsilon = 2.220446049250313e-16;
// How far a tapping finger may wander: about a fingertip, in hundredths of a pixel.
constexpr float kTapSlop = 20 * 100.0f;

bool Complete(const CTouchPoint (&pair)[2])
{
    return !pair[0].IsEmpty() && !pair[1].IsEmpty();
}

// Integer midpoint, halves truncated toward zero.
LONG Mid(LONG a, LONG b)
{
    return (a + b) / 2;
}

CTouchPoint* SlotOf(CTouchPoint (&slots)[2], DWORD id)
{
    for (CTouchPoint& slot : slots)
        if (!slot.IsEmpty() && slot.id == id)
            return &slot;
    return nullptr;
}

CTouchPoint* FreeSlot(CTouchPoint (&slots)[2])
{
    for (CTouchPoint& slot : slots)
        if (slot.IsEmpty())
            return &slot;
    return nullptr;
}

} // namespace

CManipulationEventSink::CManipulationEventSink(CTouchManipulation* owner, UINT_PTR timerId, Kind kind,
                                               CQVTTouchWnd* target)
    : m_owner(owner), m_timerId(timerId), m_kind(kind), m_target(target)
{
}

HRESULT CManipulationEventSink::ManipulationStarted(float x, float y)
{
    // A new touch stops a fling. The start of the fling itself leaves it
    // running: stopping there would end every fling after one step.
    if (m_kind == Inertia)
        return S_OK;
    m_owner->SetState(0);
    if (!m_target)
        return S_OK;
    if (m_target->m_hWnd)
        m_target->KillTimer(m_timerId);
    return m_target->OnManipulationStarted(x, y);
}

HRESULT CManipulationEventSink::ManipulationDelta(const ManipulationDeltaValues& d)
{
    const bool pinch = m_kind == Manipulation && std::fabs(static_cast<double>(d.scaleDelta) - 1.0) >= kEpsilon &&
                       std::fabs(static_cast<double>(d.expansionDelta)) >= kEpsilon;
    if (pinch) {
        const CTouchPoint(&down)[2] = m_owner->m_down;
        const CTouchPoint(&current)[2] = m_owner->m_current;
        if (!Complete(down) || !Complete(current))
            return S_OK;
        const LONG downX = Mid(down[0].x, down[1].x), downY = Mid(down[0].y, down[1].y);
        const LONG nowX = Mid(current[0].x, current[1].x), nowY = Mid(current[0].y, current[1].y);
        const bool wide = std::labs(current[0].x - current[1].x) >= std::labs(current[0].y - current[1].y);
        const float scaleX = wide ? d.cumulativeScale : 1.0f;
        const float scaleY = wide ? 1.0f : d.cumulativeScale;
        if (!m_target)
            return S_OK;
        return m_target->OnPinchZoom(static_cast<float>(downX), static_cast<float>(downY), static_cast<float>(nowX),
                                     static_cast<float>(nowY), scaleX, scaleY);
    }
    if (!m_target)
        return S_OK;
    return m_target->OnManipulationDelta(d.x, d.y, d.translationDeltaX, d.translationDeltaY, d.scaleDelta,
                                         d.expansionDelta, d.rotationDelta, d.cumulativeTranslationX,
                                         d.cumulativeTranslationY, d.cumulativeScale, d.cumulativeExpansion,
                                         d.cumulativeRotation);
}

HRESULT CManipulationEventSink::ManipulationCompleted(const ManipulationTotals& t)
{
    if (m_kind == Inertia) {
        m_owner->SetState(0);
        if (m_target && m_target->m_hWnd)
            m_target->KillTimer(m_timerId);
    } else {
        if (SetupInertia() != S_OK)
            return E_FAIL;
        for (CTouchPoint& slot : m_owner->m_down)
            slot.Reset();
        for (CTouchPoint& slot : m_owner->m_current)
            slot.Reset();
        m_owner->SetState(1);
        if (m_target && m_target->m_hWnd)
            m_target->SetTimer(m_timerId, 10, nullptr);
    }
    if (!m_target)
        return S_OK;
    return m_target->OnManipulationCompleted(t.x, t.y, t.cumulativeTranslationX, t.cumulativeTranslationY,
                                             t.cumulativeScale, t.cumulativeExpansion, t.cumulativeRotation,
                                             m_owner->GetState());
}

HRESULT CManipulationEventSink::SetupInertia()
{
    InertiaProcessor& inertia = m_owner->Inertia();
    const ManipulationProcessor& manipulation = m_owner->Processor();
    bool ok = inertia.put_DesiredDeceleration(m_target ? m_target->GetInertiaDeceleration() : 0.003f) == S_OK;
    ok &= inertia.put_DesiredAngularDeceleration(1.5e-05f) == S_OK;
    const CTouchPoint* origin = nullptr;
    for (const CTouchPoint& slot : m_owner->m_down)
        if (!origin && !slot.IsEmpty())
            origin = &slot;
    ok &= origin && inertia.put_InitialOriginX(static_cast<float>(origin->x)) == S_OK;
    ok &= origin && inertia.put_InitialOriginY(static_cast<float>(origin->y)) == S_OK;
    ok &= inertia.put_InitialVelocityX(manipulation.GetVelocityX()) == S_OK;
    ok &= inertia.put_InitialVelocityY(manipulation.GetVelocityY()) == S_OK;
    ok &= inertia.put_InitialAngularVelocity(manipulation.GetAngularVelocity()) == S_OK;
    return ok ? S_OK : E_FAIL;
}

CTouchManipulation::CTouchManipulation(UINT_PTR timerId, CQVTTouchWnd* target)
    : m_manipulationSink(this, timerId, CManipulationEventSink::Manipulation, target),
      m_inertiaSink(this, timerId, CManipulationEventSink::Inertia, target), m_timerId(timerId)
{
    m_manipulation.SetEvents(&m_manipulationSink);
    m_inertia.SetEvents(&m_inertiaSink);
}

void CTouchManipulation::SetTarget(CQVTTouchWnd* target)
{
    m_manipulationSink.SetTarget(target);
    m_inertiaSink.SetTarget(target);
}

CTouchPointMap::CTouchPointMap() : m_taps(::GetDoubleClickTime(), kTapSlop) {}

BOOL CTouchPointMap::CreateManipulations()
{
    m_units.push_front(std::make_unique<CTouchManipulation>(kInertiaTimerId, m_target));
    return TRUE;
}

void CTouchPointMap::SetTargetWindow(CQVTTouchWnd* target)
{
    m_target = target;
    for (auto& unit : m_units)
        unit->SetTarget(target);
}

void CTouchPointMap::ProcessTouchInput(const TOUCHINPUT& input)
{
    const DWORD id = input.dwID;
    const DWORD flags = input.dwFlags;
    if ((flags & TOUCHEVENTF_DOWN) && id != 0)
        ++m_contactsDown;
    if ((m_contactsDown == 0 && id != 0) || (m_contactsDown != 0 && id == 0))
        return;
    if ((flags & TOUCHEVENTF_UP) && id != 0)
        --m_contactsDown;
    if (flags & TOUCHEVENTF_DOWN) {
        for (auto& unit : m_units)
            if (OnTouchDown(*unit, input))
                break;
    } else if (flags & TOUCHEVENTF_MOVE) {
        if (m_contacts.count(id))
            OnTouchMove(input);
    } else if (flags & TOUCHEVENTF_UP) {
        if (m_contacts.count(id))
            OnTouchUp(input);
    }
}

BOOL CTouchPointMap::OnTouchDown(CTouchManipulation& unit, const TOUCHINPUT& input)
{
    if (!SlotOf(unit.m_down, input.dwID))
        if (CTouchPoint* slot = FreeSlot(unit.m_down))
            *slot = {input.x, input.y, input.dwID};
    if (unit.Processor().ProcessDownWithTime(input.dwID, static_cast<float>(input.x), static_cast<float>(input.y),
                                             input.dwTime) != S_OK)
        return FALSE;
    m_contacts.emplace(input.dwID, &unit);
    for (auto it = m_units.begin(); it != m_units.end(); ++it)
        if (it->get() == &unit) {
            m_units.splice(m_units.begin(), m_units, it);
            break;
        }
    m_taps.Down(input.dwID, static_cast<float>(input.x), static_cast<float>(input.y), input.dwTime);
    if (m_target && m_target->m_hWnd)
        m_target->InvalidateRect(nullptr, FALSE);
    return TRUE;
}

void CTouchPointMap::OnTouchMove(const TOUCHINPUT& input)
{
    CTouchManipulation& unit = *m_contacts[input.dwID];
    CTouchPoint* slot = SlotOf(unit.m_current, input.dwID);
    if (!slot)
        slot = FreeSlot(unit.m_current);
    if (slot)
        *slot = {input.x, input.y, input.dwID};
    unit.Processor().ProcessMoveWithTime(input.dwID, static_cast<float>(input.x), static_cast<float>(input.y),
                                         input.dwTime);
    m_taps.Move(input.dwID, static_cast<float>(input.x), static_cast<float>(input.y));
}

void CTouchPointMap::OnTouchUp(const TOUCHINPUT& input)
{
    CTouchManipulation& unit = *m_contacts[input.dwID];
    const HRESULT result = unit.Processor().ProcessUpWithTime(input.dwID, static_cast<float>(input.x),
                                                              static_cast<float>(input.y), input.dwTime);
    if (CTouchPoint* slot = SlotOf(unit.m_current, input.dwID))
        slot->Reset();
    if (CTouchPoint* slot = SlotOf(unit.m_down, input.dwID))
        slot->Reset();
    if (result == S_OK)
        m_contacts.erase(input.dwID);
    float x = 0, y = 0;
    if (m_taps.Up(input.dwID, input.dwTime, &x, &y) && m_target)
        m_target->OnDoubleTap(x, y);
}

void CTouchPointMap::ProcessInertia()
{
    for (auto& unit : m_units)
        if (unit->GetState() == 1)
            unit->Inertia().Process(::GetTickCount(), nullptr);
}
