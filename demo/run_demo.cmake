# Runs the demonstration headless for three frames and checks that it ends
# with status 0 and leaves its PNG behind: 640 x 480, the clear colour
# (0.4, 0.3, 0.3) at the border and the quad's colour (0.7, 0.8, 0.3) in the
# middle, each channel within 1 of its 8-bit value.
file(REMOVE ${PNG})
execute_process(COMMAND ${DEMO} --headless --frames 3 --png ${PNG} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quadshow_gles exited with ${status}")
endif()
if(NOT EXISTS ${PNG})
  message(FATAL_ERROR "quadshow_gles wrote no ${PNG}")
endif()
if(NOT PROBE)
  return()
endif()

# name x y expected-red expected-green expected-blue
set(checks
    "background 10 10 102 76 76"
    "corner 639 479 102 76 76"
    "centre 320 240 178 204 77")
foreach(line IN LISTS checks)
  string(REPLACE " " ";" check "${line}")
  list(GET check 0 name)
  list(GET check 1 x)
  list(GET check 2 y)
  execute_process(COMMAND ${PROBE} ${PNG} ${x} ${y} RESULT_VARIABLE status OUTPUT_VARIABLE pixel
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "png_probe could not read pixel (${x}, ${y}) of ${PNG}")
  endif()
  string(REPLACE " " ";" pixel "${pixel}")
  foreach(channel RANGE 0 2)
    list(GET pixel ${channel} got)
    math(EXPR at "${channel} + 3")
    list(GET check ${at} want)
    math(EXPR difference "${got} - ${want}")
    if(difference GREATER 1 OR difference LESS -1)
      string(REPLACE ";" " " shown "${pixel}")
      message(FATAL_ERROR "the ${name} pixel (${x}, ${y}) is (${shown}), expected ${want} in channel ${channel}, within 1")
    endif()
  endforeach()
endforeach()
