# The front end on the second worked design: step-up, Rds(on) 0.008, 10.8..14.4 V to 19 V 6.8 A.
execute_process(COMMAND ${CALC} --set gap=0,6 --set ae=80 --set an=50 --set le=50 --set ve=4 --set mu=1800
                        --set material=PC40 --json
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quandel-calc failed (${status}): ${err}")
endif()
foreach(expected "\"turns\": \"4\"" "\"l\": \"3.166\"" "\"gap_required\": \"0.588\"" "\"fill\": \"0.200 (расчет)\""
        "\"icap_rms\": \"6.976\"" "\"usat\": \"0.099\"" "\"bpk\": \"0.198\"")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing ${expected} in:\n${out}")
  endif()
endforeach()
# --analysis adds the analysis object: figures with their units in the keys, the thermal model named; and
# batch lines carry it too, while the design's own fields stay as they were.
execute_process(COMMAND ${CALC} --set gap=0,6 --set ae=80 --set an=50 --set le=50 --set ve=4 --set mu=1800
                        --set material=PC40 --json --analysis --ambient 25
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
foreach(expected "\"analysis\": {" "\"copper_loss_w\": " "\"temperature_rise_k\": " "Maniktala" "\"turns\": \"4\"")
  string(FIND "${out}" "${expected}" at)
  if(NOT status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "--analysis: missing ${expected} (${status}) in:\n${out}")
  endif()
endforeach()
string(REGEX MATCH "[^a-z_\"](nan|inf|NaN|Infinity)[^a-z_]" bad "${out}")
if(bad)
  message(FATAL_ERROR "--analysis printed a non-finite number: ${bad}")
endif()
# An unknown field is a usage error.
execute_process(COMMAND ${CALC} --set nosuch=1 RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "unknown field gave status ${status}, expected 2")
endif()
# Start-up in a folder holding only the shipped catalogue selects the default core and calculates it.
set(dir ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_workdir)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(COPY ${SOURCE_DIR}/res/BaseCores.txt DESTINATION ${dir})
execute_process(COMMAND ${CALC} --workdir ${dir} --json RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}" "\"core_name\": \"EI 28.0/17.0/10.7/7.2 PC40\"" at)
if(NOT status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "start-up in the shipped catalogue failed (${status}): ${err}\n${out}")
endif()
# --list prints only the list of the shape; --add-core and --remove-core maintain the catalogue.
execute_process(COMMAND ${CALC} --workdir ${dir} --set shape=3 --list RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "^ETD [^\n]*\n" OR out MATCHES "\nEI ")
  message(FATAL_ERROR "--list for ETD gave (${status}):\n${out}")
endif()
execute_process(COMMAND ${CALC} --workdir ${dir} --add-core "Test 1" --mode data --set shape=4 --set material=N87
                        --set ae=50 --set an=40 --set le=40 --set ve=2 --set mu=2000
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${dir}/BaseCores.txt catalogue)
string(FIND "${catalogue}" "[Test 1 N87]" at)
string(FIND "${catalogue}" "mu = 2000" at2)
if(NOT status EQUAL 0 OR at EQUAL -1 OR at2 LESS at)
  message(FATAL_ERROR "--add-core failed (${status}): ${err}\n${out}")
endif()
execute_process(COMMAND ${CALC} --workdir ${dir} --set shape=4 --list OUTPUT_VARIABLE out)
if(NOT out MATCHES "Test 1 N87")
  message(FATAL_ERROR "the added core is not listed:\n${out}")
endif()
execute_process(COMMAND ${CALC} --workdir ${dir} --set shape=4 --remove-core "test 1" RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_VARIABLE err)
file(READ ${dir}/BaseCores.txt after)
string(FIND "${after}" "Test 1" at)
if(NOT status EQUAL 0 OR NOT at EQUAL -1)
  message(FATAL_ERROR "--remove-core failed (${status}): ${err}")
endif()
# --core picks from the list of the shape given; --save and --load carry a design.
execute_process(COMMAND ${CALC} --workdir ${dir} --set shape=3 --core "etd 39" --set vout=24 --save ${dir}/d.sav --json
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}" "\"core_name\": \"ETD 39" at)
if(at EQUAL -1 OR NOT EXISTS ${dir}/d.sav)
  message(FATAL_ERROR "--core/--save failed (${status}): ${err}\n${out}")
endif()
execute_process(COMMAND ${CALC} --workdir ${dir} --load ${dir}/d.sav --json OUTPUT_VARIABLE out)
string(FIND "${out}" "\"vout\": \"24\"" at)
string(FIND "${out}" "\"core_name\": \"ETD 39" at2)
if(at EQUAL -1 OR at2 EQUAL -1)
  message(FATAL_ERROR "--load did not restore the design:\n${out}")
endif()
execute_process(COMMAND ${CALC} --workdir ${dir} --core "no such core" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "an unknown core gave status ${status}, expected 2")
endif()
# From numbers to a wound part: the options that need each other, and what they add to the analysis.
foreach(args "--measured-l;25" "--measured-turns;10" "--measured-al;250;--measured-l;25;--measured-turns;10"
        "--gap-making;middle")
  execute_process(COMMAND ${CALC} ${args} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "'${args}' gave status ${status}, expected a usage error (2)")
  endif()
endforeach()
execute_process(COMMAND ${CALC} --set gap=0,6 --set ae=80 --set an=50 --set le=50 --set ve=4 --set mu=1800
                        --set material=PC40 --json --current-limit 30 --measured-l 12.5 --measured-turns 10
                        --gap-making split
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
foreach(expected "\"limit_a\": 30" "\"measured_al_nh\": 125" "\"gap_solution\": \"solved\"" "\"method\": \"split\""
        "\"grind_depth_per_half_mm\": 0.3" "\"measurement\": \"inductance_and_turns\"")
  string(FIND "${out}" "${expected}" at)
  if(NOT status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "wound-part options: missing ${expected} (${status}): ${err}\n${out}")
  endif()
endforeach()
set(design --set gap=0,6 --set ae=80 --set an=50 --set le=50 --set ve=4 --set mu=1800 --set material=PC40)
execute_process(COMMAND ${CALC} ${design} --measured-al 180 --current-limit 40 RESULT_VARIABLE status OUTPUT_VARIABLE out)
foreach(expected "Калибровка по измерению" "AL измеренный, нГн: 180.0" "Предел тока, А: 40.00" "Обмотка на каркасе"
        "Сошлифовать центральный керн одной половины на, мм: 0.600" "Примечания")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the text of --analysis lacks '${expected}':\n${out}")
  endif()
endforeach()
# --spice writes the model; a file that cannot be written, or a design without an inductance (no core
# given), ends with status 1.
file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_choke.cir)
execute_process(COMMAND ${CALC} ${design} --spice ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_choke.cir RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_VARIABLE err)
file(READ ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_choke.cir model)
string(FIND "${model}" ".subckt QUANDEL_CHOKE 1 2\n" at)
if(NOT status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "--spice failed (${status}): ${err}\n${model}")
endif()
execute_process(COMMAND ${CALC} ${design} --spice ${CMAKE_CURRENT_BINARY_DIR}/no/such/folder/choke.cir
                RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "cannot write")
  message(FATAL_ERROR "--spice to a missing folder gave status ${status}: ${err}")
endif()
execute_process(COMMAND ${CALC} --spice ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_none.cir RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "SPICE" OR EXISTS ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_none.cir)
  message(FATAL_ERROR "--spice without a core gave status ${status}: ${err}")
endif()
# A catalogue core that is a standard shape lays its winding out on the standard bobbin.
execute_process(COMMAND ${CALC} --workdir ${dir} --set shape=3 --core "ETD 29" --json --analysis
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
foreach(expected "\"core_name\": \"ETD 29/16/10 N27\"" "\"window_from_bobbin\": true" "\"bobbin\": \"Bobbin ETD 29\""
        "\"window_width_mm\": 4.8")
  string(FIND "${out}" "${expected}" at)
  if(NOT status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "standard bobbin: missing ${expected} (${status}): ${err}\n${out}")
  endif()
endforeach()
# In a work folder the analysis starts from the analysis window's settings there; an option given wins.
set(dir ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_kept_settings)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(COPY ${SOURCE_DIR}/res/BaseCores.txt DESTINATION ${dir})
file(WRITE ${dir}/QuandelAnalysis.ini "ambient_c=25\ngap_making=spacer\ncurrent_limit_a=40\n")
foreach(case "kept|\"limit_a\": 40|\"method\": \"spacer\"|\"ambient_c\": 25"
             "given|\"limit_a\": 30|\"method\": \"split\"|\"ambient_c\": 30")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(SUBLIST parts 1 3 expectations)
  set(given)
  if(name STREQUAL "given")
    set(given --current-limit 30 --gap-making split --ambient 30)
  endif()
  execute_process(COMMAND ${CALC} --workdir ${dir} --json --analysis ${given}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  foreach(expected IN LISTS expectations)
    string(FIND "${out}" "${expected}" at)
    if(NOT status EQUAL 0 OR at EQUAL -1)
      message(FATAL_ERROR "settings of the work folder (${name}): missing ${expected} (${status}): ${err}\n${out}")
    endif()
  endforeach()
endforeach()
# --core-loss on a shipped measurement file: every line predicted, exit status 0; a bad line is named and
# gives 1 while the others are still written.
execute_process(COMMAND ${CALC} --core-loss ${SOURCE_DIR}/res/magnet/3F4.csv --material 3F4
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\n[^\n]*,[0-9][0-9.e+]*" predicted "${out}")
list(LENGTH predicted rows)
if(NOT status EQUAL 0 OR NOT out MATCHES "^Frequency,[^\n]*,Predicted_Loss\n" OR NOT rows EQUAL 50)
  message(FATAL_ERROR "--core-loss on 3F4.csv (${status}, ${rows} rows): ${err}\n${out}")
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_points.csv "Temperature,Frequency,Flux_Density\r\n90,1e5,0.1\r\n90,-1e5,0.1\r\n")
execute_process(COMMAND ${CALC} --core-loss ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_points.csv --material N87 --json
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "line 3: 'Frequency' is negative" OR NOT out MATCHES "\"predicted_loss_w_per_m3\":[0-9]"
   OR NOT out MATCHES "\"predicted_loss_w_per_m3\":null")
  message(FATAL_ERROR "--core-loss with a bad line (${status}): ${err}\n${out}")
endif()
