# The include rule, run as a test: dependencies point one way, engine <- net <- data <- framework and
# widgets <- the screens. A file of a layer that includes a file of a layer above it fails the test.
# Run as: cmake -DSOURCE_ROOT=<repository> -P IncludeRule.cmake

set(violations "")

# check(<folder> <folder names it must not include>...)
function(check folder)
  file(GLOB_RECURSE sources "${SOURCE_ROOT}/${folder}/*.h" "${SOURCE_ROOT}/${folder}/*.cpp")
  list(JOIN ARGN "|" above)
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(\\.\\./)*(${above})/")
    foreach(line ${lines})
      file(RELATIVE_PATH name "${SOURCE_ROOT}" "${source}")
      string(STRIP "${line}" line)
      list(APPEND violations "${name}: ${line}")
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

check(engine net data framework widgets room lobby social cards desktop)
check(Classes/net data framework widgets room lobby social cards)
check(Classes/data framework widgets room lobby social cards)

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "includes against the layer order (engine <- net <- data <- framework/widgets <- screens):\n  ${text}")
endif()
message(STATUS "include rule: no file includes a layer above its own")
