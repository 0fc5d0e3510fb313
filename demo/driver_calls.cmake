# Runs one headless frame with driver-call logging on and checks that the
# frame's driver calls come in their order: the clear, the quad's program
# built and used, the vertices uploaded, the quads drawn as indexed
# triangles, the flush.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ZORVEL_LOG_DRIVER=1 ZORVEL_LOG_INFO=0
                        ${DEMO} --headless --frames 1
                OUTPUT_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quadshow_gles exited with ${status}")
endif()
# Brackets and semicolons in the logged arguments (arrays, shader texts) would
# confuse CMake's lists.
string(REGEX REPLACE "[][;]" " " log "${log}")
string(REGEX MATCHALL "driver   \\| +gl[A-Za-z0-9]+" lines "${log}")
set(calls "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "driver   \\| +" "" name "${line}")
  list(APPEND calls ${name})
endforeach()
set(expected glClearColor glClear glCompileShader glLinkProgram glUseProgram glBufferData glDrawElements glFlush)
set(position 0)
list(LENGTH calls count)
foreach(want IN LISTS expected)
  set(found -1)
  while(position LESS count)
    list(GET calls ${position} call)
    math(EXPR position "${position} + 1")
    if(call STREQUAL want)
      set(found ${position})
      break()
    endif()
  endwhile()
  if(found EQUAL -1)
    message(FATAL_ERROR "no ${want} in its place among the frame's driver calls:\n${calls}")
  endif()
endforeach()
