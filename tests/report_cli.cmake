# quandel-calc --report on the default design (the shipped catalogue, started up as the window starts): the
# HTML is written without Qt; the PDF goes through quandel-report-pdf and pdftotext reads every value the
# window shows (the fields of --json) back from it, each after its label; one A4 page with DejaVu Sans
# embedded; a missing converter and misuse are reported.
# Variables: CALC, SOURCE_DIR, WORK; CONVERTER, PDFTOTEXT, PDFINFO, PDFFONTS for the PDF part.
set(dir ${WORK}/report_cli)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(COPY ${SOURCE_DIR}/res/BaseCores.txt DESTINATION ${dir})

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

function(no_non_numbers text where)
  string(REGEX MATCH "[^A-Za-z](nan|NaN|inf|Inf|Infinity)[^A-Za-z]" bad "${text}")
  if(bad)
    fail("${where} prints a non-number: '${bad}'")
  endif()
endfunction()

# HTML, no Qt involved.
execute_process(COMMAND ${CALC} --workdir ${dir} --report ${dir}/card.html
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS ${dir}/card.html)
  fail("--report card.html failed (${status}): ${err}")
endif()
file(READ ${dir}/card.html html)
foreach(expected "<h1>EI 28.0x17.0x10.7x7.2 PC40 100кГц, 10.8В, 19Вх6.8А</h1>" "<td>Число витков дросселя</td>"
        "Перегрев (Maniktala, 2012)" "<svg ")
  string(FIND "${html}" "${expected}" at)
  if(at EQUAL -1)
    fail("card.html lacks ${expected}")
  endif()
endforeach()
no_non_numbers("${html}" "card.html")

# --report belongs to one calculation.
execute_process(COMMAND ${CALC} --batch --report ${dir}/x.html INPUT_FILE ${dir}/BaseCores.txt
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 2 OR EXISTS ${dir}/x.html)
  fail("--report with --batch gave status ${status}, expected 2 and no file")
endif()

# Without the converter beside it (nor installed), a PDF report is refused with a reason and status 1.
if(NOT EXISTS /usr/lib/quandel/quandel-report-pdf)
  file(MAKE_DIRECTORY ${dir}/alone)
  file(COPY ${CALC} DESTINATION ${dir}/alone)
  get_filename_component(calc_name ${CALC} NAME)
  execute_process(COMMAND ${dir}/alone/${calc_name} --workdir ${dir} --report ${dir}/y.pdf
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  string(FIND "${err}" "quandel-report-pdf" named)
  if(NOT status EQUAL 1 OR named EQUAL -1 OR EXISTS ${dir}/y.pdf)
    fail("a PDF report without its converter gave status ${status}: ${err}")
  endif()
endif()

if(NOT CONVERTER OR NOT PDFTOTEXT)
  return()
endif()

execute_process(COMMAND ${CALC} --workdir ${dir} --json --report ${dir}/card.pdf
                RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS ${dir}/card.pdf)
  fail("--report card.pdf failed (${status}): ${err}")
endif()
execute_process(COMMAND ${PDFINFO} ${dir}/card.pdf OUTPUT_VARIABLE info RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT info MATCHES "Pages: +1\n" OR NOT info MATCHES "Page size: +595(\\.[0-9]+)? x 842(\\.[0-9]+)? pts \\(A4\\)")
  fail("card.pdf is not one A4 page:\n${info}")
endif()
execute_process(COMMAND ${PDFFONTS} ${dir}/card.pdf OUTPUT_VARIABLE fonts)
if(NOT fonts MATCHES "DejaVuSans[^\n]* yes ")
  fail("card.pdf does not embed DejaVu Sans:\n${fonts}")
endif()
# The whole page, and each half on its own: rows of the two side-by-side columns need not line up across
# the page, which pdftotext's layout would mix; a row is read where its label and values stand together.
set(texts "")
foreach(part "whole" "left;-x;0;-y;0;-W;298;-H;842" "right;-x;297;-y;0;-W;298;-H;842")
  list(GET part 0 name)
  list(REMOVE_AT part 0)
  set(crop ${part})
  execute_process(COMMAND ${PDFTOTEXT} -layout -enc UTF-8 ${crop} ${dir}/card.pdf ${dir}/card-${name}.txt
                  RESULT_VARIABLE status)
  file(READ ${dir}/card-${name}.txt text)
  if(NOT status EQUAL 0 OR text STREQUAL "")
    fail("pdftotext read nothing from card.pdf (${name})")
  endif()
  no_non_numbers("${text}" "card.pdf")
  string(APPEND texts "${text}\n")
endforeach()
set(text "${texts}")

function(regex_escape text out)
  string(REGEX REPLACE "([][.*+?^$()|\\\\{}])" "\\\\\\1" escaped "${text}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# Each window field (by its --json name) after the label of its row; several fields of one row in order.
set(rows
  "vin_min vin_max|Напряжение питания (мин., макс.), В"
  "vout|Номинальное выходное напряжение, В"
  "iout|Номинальный выходной ток, А"
  "ripple|Размах пульсации тока в дросселе, %"
  "freq|Частота преобразования, кГц"
  "rds|Сопротивление канала Rds(on), Ом"
  "usat|Напряжение насыщения Uнас., В"
  "vdiode|Падение на диоде, В"
  "j|Плотность тока, А/мм2"
  "wire_d|Диаметр провода, мм"
  "turns|Число витков дросселя"
  "strands|Число жил в обмотке"
  "l l_unit|Индуктивность дросселя"
  "lmin lmin_unit|Индуктивность дросселя, не менее"
  "jmax|Плотность тока, максимальная, А/мм2"
  "core_name|Сердечник"
  "material|Материал"
  "ae|Площадь сечения Ae, мм2"
  "an|Площадь окна An, мм2"
  "le|Длина средней линии le, мм"
  "ve|Объём Ve, см3"
  "mu|Проницаемость без зазора"
  "gap|Немагнитный зазор суммарный, мм"
  "gap_required|Требуемый немагнитный зазор, мм"
  "al|AL сердечника, нГн/виток^2"
  "mu_eff|Проницаемость с зазором"
  "bpk b_limit|Амплитуда индукции, Тл"
  "core_loss|Потери в магнитопроводе, Вт"
  "duty_lo duty_hi|Коэф. заполнения импульса"
  "iin_lo iin_hi|Ток потребления, А"
  "ipk_lo ipk_hi|Амплитуда тока дросселя (транзистора), А"
  "ripple_lo ripple_hi|Размах пульсации тока, %"
  "fill|Коэффициент заполнения окна"
  "icap_rms|Действующий ток (RMS) в выходной емкости (макс.), А"
)
set(checked "")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 keys)
  list(GET parts 1 label)
  string(REPLACE " " ";" keys "${keys}")
  regex_escape("${label}" pattern)
  set(shown "")
  foreach(key IN LISTS keys)
    string(JSON value GET "${json}" fields ${key})
    if(value STREQUAL "")
      fail("the window's field ${key} is empty in the default design")
    endif()
    regex_escape("${value}" escaped)
    string(APPEND pattern "[^0-9A-Za-z]+${escaped}")
    string(APPEND shown " ${value}")
    list(APPEND checked ${key})
  endforeach()
  string(REGEX MATCH "${pattern}[ \n]" found "${text}")
  if(NOT found)
    fail("card.pdf does not show '${label}' with${shown} (pattern ${pattern}):\n${text}")
  endif()
endforeach()
# Every non-empty text field the window shows is among those checked (last_core is remembered, not shown;
# the dimension fields and the skin text are empty for a catalogue core).
string(JSON count LENGTH "${json}" fields)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON key MEMBER "${json}" fields ${i})
  string(JSON value GET "${json}" fields ${key})
  string(JSON type TYPE "${json}" fields ${key})
  if(type STREQUAL "STRING" AND NOT value STREQUAL "" AND NOT key STREQUAL "last_core")
    list(FIND checked ${key} at)
    if(at EQUAL -1)
      fail("the window shows ${key} = '${value}', which the PDF test does not look for")
    endif()
  endif()
endforeach()
