# quandel-calc --advise on the default design: the table, the JSON with its units in the keys, the filters
# and the rejected cores with their reasons; no figure is printed as nan or inf.
function(run)
  execute_process(COMMAND ${CALC} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "quandel-calc ${ARGN}: exit ${status}\n${out}\n${err}")
  endif()
  string(REGEX MATCH "[^a-z_\"](nan|inf|NaN|Infinity)[^a-z_]" bad "${out}")
  if(bad)
    message(FATAL_ERROR "quandel-calc ${ARGN} printed a non-finite number: ${bad}\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect text)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${text}' in:\n${out}")
  endif()
endfunction()

function(refuse text)
  string(FIND "${out}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "did not expect '${text}' in:\n${out}")
  endif()
endfunction()

# The table: the header names the thermal model, the shipped catalogue's default core is ranked, standard
# cores are said to have no residual gap, the rejected are counted by reason.
run(--advise --top 0)
expect("ΔT (Maniktala, 2012), К")
expect("EI 28.0/17.0/10.7/7.2 PC40 PC40  каталог")
expect("стандарт")
expect("собственный зазор половин не известен")
expect("Отклонено: ")
expect("зазор мал: ")
refuse("gap_too_small")
expect("Порядок: наименьший сердечник с запасом.")

# JSON: one object with "candidates" and "rejected", every figure a number with its unit in the key.
run(--advise --json --top 3)
foreach(key "\"candidates\": [" "\"rejected\": [" "\"rank\": 1," "\"gap_mm\": " "\"inductance_uh\": "
        "\"peak_flux_t\": " "\"flux_limit_t\": " "\"worst_peak_flux_t\": " "\"total_loss_w\": "
        "\"temperature_rise_k\": " "\"ve_cm3\": " "\"score\": " "\"rule\": \"gap_too_small\"" "\"rank\": 3,")
  expect("${key}")
endforeach()
refuse("\"rank\": 4,")
refuse("\"gap_mm\": \"")

# Filters: the catalogue only, a material, a family.
run(--advise --json --catalogue-only)
refuse("\"source\": \"standard\"")
expect("\"source\": \"catalogue\"")
run(--advise --json --materials n87 --top 0)
refuse("\"material\": \"PC40\"")
refuse("\"material\": \"N27\"")
expect("\"material\": \"N87\"")
run(--advise --json --families rm --top 0)
refuse("\"family\": \"E\"")
expect("\"family\": \"RM\"")

# The rejected with their reasons.
run(--advise --top 1 --rejected)
expect("E 65/32/27 N87 (каталог), зазор 0.0")
expect("меньше 0.05 мм")

# A design that cannot be built: every core rejected, none ranked, still no failure.
run(--advise --set vout=5 --json)
expect("\"candidates\": []")
expect("\"rule\": \"calculation_stopped\"")

# The objectives: the default is the smallest core with margin, and the JSON names the one used; an unknown
# one is a usage error naming the four.
run(--advise --json --top 1)
expect("\"objective\": \"smallest\"")
foreach(objective smallest loss temperature score)
  run(--advise --json --top 2 --objective ${objective})
  expect("\"objective\": \"${objective}\"")
  expect("\"with_margin\": ")
  expect("\"pareto_front\": ")
endforeach()
execute_process(COMMAND ${CALC} --advise --objective biggest RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "--objective biggest: exit ${status}, expected 2\n${err}")
endif()
foreach(choice "biggest" "smallest, loss, temperature, score")
  string(FIND "${err}" "${choice}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--objective biggest: the message does not name '${choice}':\n${err}")
  endif()
endforeach()

# The rules' names in the text are the window's words, English with --language en; the JSON keeps its keys.
run(--advise --top 1 --language en --objective loss)
expect("gap too small: ")
expect("Order: lowest total loss.")
run(--advise --json --top 1)
expect("\"rule\": \"gap_too_small\"")

# What the main window holds besides the design (its core, its gap) changes nothing of the advice.
run(--advise --json --top 0)
set(plain "${out}")
run(--advise --json --top 0 --set gap=3)
if(NOT out STREQUAL plain)
  message(FATAL_ERROR "--set gap=3 changed the advice")
endif()
run(--advise --json --top 0 --set ae=200 --set an=300 --set le=90 --set ve=18 --set mu=1500 --set gap=0,05)
if(NOT out STREQUAL plain)
  message(FATAL_ERROR "another core's data changed the advice")
endif()
