# Writes OUTPUT, a C++ source defining quandel::report::CorePictureSvg, from the SVG files in PICTURES
# (paths separated by | whose names begin with the picture's resource id, e.g. 131_ei_photo.svg).
# Run as: cmake -DOUTPUT=... -DPICTURES=... -P embed_pictures.cmake
set(cases "")
string(REPLACE "|" ";" PICTURES "${PICTURES}")
foreach(path IN LISTS PICTURES)
  get_filename_component(name ${path} NAME)
  string(REGEX MATCH "^[0-9]+" id "${name}")
  if(id STREQUAL "")
    message(FATAL_ERROR "${name}: the name does not begin with a picture id")
  endif()
  file(READ ${path} svg)
  # Inline in a page, the SVG needs neither the XML declaration nor a title (a browser shows it as a tip).
  string(REGEX REPLACE "<\\?xml[^>]*\\?>[\r\n]*" "" svg "${svg}")
  string(REGEX REPLACE "<title>[^<]*</title>[\r\n]*" "" svg "${svg}")
  string(STRIP "${svg}" svg)
  string(FIND "${svg}" ")svg\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${name} holds the raw string's end marker")
  endif()
  string(APPEND cases "    case ${id}:\n      return R\"svg(${svg})svg\";\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from res/pictures by cmake/embed_pictures.cmake; edit the pictures, not this file.
#include \"report/core_pictures.h\"

namespace quandel::report {

std::string_view CorePictureSvg(int pictureId) {
  switch (pictureId) {
${cases}  }
  return {};
}

}  // namespace quandel::report
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
