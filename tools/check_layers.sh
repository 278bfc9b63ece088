#!/usr/bin/env bash
# Checks that every source file includes only its own layer and the layers below it, that no Qt header
# appears outside the Qt view, the report on paper and the program, that only headless front ends use the
# in-memory controls, and that the models (analysis, advise, shapes) hold no Russian text: they return kinds
# and figures, the texts layer words them. Each folder under ui/ is a layer of its own (ui/dialog, ui/qt,
# ...). Prints each stray include or text; exit status 1 when there is one.
# Usage: tools/check_layers.sh [SOURCE_DIR]
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root"

# folder: the folders its includes may name (besides itself)
declare -A allowed=(
  [platform]=""
  [res]="platform"
  [calc]="platform"
  [catalogue]="calc platform"
  [files]="calc platform"
  [analysis]="calc platform"
  [shapes]="analysis calc platform"
  [advise]="analysis shapes calc catalogue platform"
  [texts]="advise analysis shapes calc catalogue platform"
  [report]="texts advise analysis shapes calc catalogue files platform res"
  [ui/dialog]="calc catalogue files platform res"
  [ui/analysis_view]="texts advise analysis shapes calc catalogue platform"
  [ui/advise]="ui/dialog texts advise analysis shapes calc catalogue files platform res"
  [ui/report]="ui/dialog ui/analysis_view report texts advise analysis shapes calc catalogue files platform res"
  [ui/pdf]="report texts analysis calc catalogue platform"
  [cli]="ui/dialog ui/analysis_view ui/advise ui/report report texts advise analysis shapes calc catalogue files
         platform res"
)
# The folders that may include Qt headers.
qt_folders="ui/qt|ui/pdf"
headless="platform/memory_controls.h|platform/scripted_prompts.h"
status=0
while IFS= read -r file; do
  folder=${file%%/*}
  if [[ $folder == ui ]]; then rest=${file#ui/}; folder=ui/${rest%%/*}; fi
  while IFS= read -r line; do
    [[ $line =~ include[[:space:]]*\"([^\"]+)\" ]] || continue
    include=${BASH_REMATCH[1]}
    target=${include%%/*}
    [[ $include == */* ]] || continue
    if [[ $target == ui ]]; then rest=${include#ui/}; target=ui/${rest%%/*}; fi
    case $folder in
      ui/qt) ok=yes; [[ $target == cli || $target == tests ]] && ok=no ;;
      *)
        ok=no
        [[ $target == "$folder" ]] && ok=yes
        for layer in ${allowed[$folder]:-}; do [[ $target == "$layer" ]] && ok=yes; done
        ;;
    esac
    if [[ $ok == yes && $folder != cli && $include =~ ^($headless)$ && $file != platform/memory_controls.* &&
          $file != platform/scripted_prompts.* ]]; then
      ok=no
    fi
    if [[ $ok == no ]]; then
      echo "$file: includes \"$include\", above its layer"
      status=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  if ! [[ $folder =~ ^($qt_folders)$ ]] &&
       grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
    echo "$file: includes Qt outside the Qt view"
    status=1
  fi
done < <(find platform res calc catalogue files analysis shapes advise texts report ui cli \
              -name '*.h' -o -name '*.cpp' 2>/dev/null | sort)
# Cyrillic letters, in UTF-8: D0 80 ... D1 9F.
while IFS= read -r line; do
  echo "$line: Russian text in a model; give it a kind and word it in texts/"
  status=1
done < <(LC_ALL=C grep -rnP '\xD0[\x80-\xBF]|\xD1[\x80-\x9F]' --include='*.h' --include='*.cpp' analysis shapes advise 2>/dev/null |
         cut -d: -f1-2)
exit $status
