/*
 * Names a pygmy's section and turns the pygmy about the vertical toward a point. It does nothing
 * when there is no point, no renderer or no maths interface.
 */
#include "Games/Wobbleton/gameplay/CPygmy.h"

#include "foundation/CRenderer.h"
#include "foundation/IRenderMaths.h"

CPygmy::CPygmy() = default;
CPygmy::~CPygmy() = default;

void CPygmy::SetSectionName(const wchar_t* name) { FillSectionName(L"pygmy.%s", name); }

void CPygmy::FaceTowards(const QuorrelGames::tagPOINT3D* point)
{
    if (!point)
        return;
    CRenderer renderer;
    if (!renderer.GetInterface())
        return;
    auto* maths = renderer.GetMaths();
    if (!maths)
        return;
    const QuorrelGames::tagPOINT3D turn(0.0f, maths->GetAngleToPoint(GetSceneNode(), point), 0.0f);
    Rotate(&turn);
}
