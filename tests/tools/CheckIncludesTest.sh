#!/usr/bin/env bash
# tools/check-includes against small trees of one include each: the arrows
# that point down pass, every other one fails and is named.
set -uo pipefail
check="$(cd "$(dirname "$0")/../../tools" && pwd)/check-includes"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# name | file | the file it includes | pass or fail
cases=(
  "a module includes foundation|Modules/Packages/CPackagesInstance.cpp|foundation/CRenderer.h|pass"
  "the game includes the utility library|Games/Wobbleton/core/CGame.cpp|platform/base/Utils/qeString.h|pass"
  "a library includes its own subfolder|platform/outside/Renderer/Display/CDisplay.cpp|platform/outside/Renderer/CScene.h|pass"
  "a kit includes the kits' shared node|platform/outside/LampKit/CLampKitInstance.h|platform/outside/CKitNode.h|pass"
  "the utility library includes the Windows layer|platform/base/Utils/CTimer.cpp|platform/base/Windows/TickCount.h|pass"
  "foundation includes a module|foundation/CPackages.h|Modules/Packages/CPackagesInstance.h|fail"
  "the base includes foundation|platform/base/Utils/qeString.h|foundation/qeMap.h|fail"
  "the Windows layer includes the utility library|platform/base/Windows/Window.cpp|platform/base/Utils/qeString.h|fail"
  "a module includes another module|Modules/SoundHub/CSoundList.cpp|Modules/Packages/CPackagesInstance.h|fail"
  "a kit includes the renderer|platform/outside/SparkKit/CSparkKitInstance.cpp|platform/outside/Renderer/CScene.h|fail"
  "the game includes an object library|Games/Wobbleton/gameplay/CBlock.cpp|Objects/ModelKit/CModelKitInstance.h|fail"
  "a module includes the game|Modules/SceneMarshal/CSceneMarshalInstance.cpp|Games/Wobbleton/core/CGame.h|fail"
  "the program includes a module|host/CCore.cpp|Modules/KeyRelay/CKeyRelayInstance.h|fail"
  "the kits' shared node includes a kit|platform/outside/CKitNode.h|platform/outside/Renderer/CScene.h|fail"
  "a library includes the tests|Objects/PanelKit/CButton.cpp|tests/support/TestSupport.h|fail"
)

failed=0
for row in "${cases[@]}"; do
  IFS='|' read -r name file target expected <<<"$row"
  tree="$work/$name"
  mkdir -p "$tree/$(dirname "$file")"
  printf '#pragma once\n\n#include <vector>\n#include "%s"\n' "$target" >"$tree/$file"
  output="$("$check" "$tree" 2>&1)"
  status=$?
  if [[ $expected == pass && $status -ne 0 ]]; then
    echo "FAIL: $name: refused: $output"
    failed=1
  elif [[ $expected == fail && ($status -eq 0 || $output != *"$file:4: includes $target"*) ]]; then
    echo "FAIL: $name: not named (status $status): $output"
    failed=1
  fi
done
exit "$failed"
