# Runs one headless frame with driver-call logging on and checks that the
# frame's driver calls come in their order: the clear, the quad's program
# built and used (and, after its use, asked whether it is a program and for
# its shaders), the vertices uploaded, the quads drawn as indexed triangles,
# the flush. The upload shows its first bytes, up to the byte limit, in
# groups of four.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ZORVEL_LOG_DRIVER=1 ZORVEL_LOG_INFO=0 ZORVEL_LOG_MAX_BYTES=8
                        ${DEMO} --headless --frames 1
                OUTPUT_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quadshow_gles exited with ${status}")
endif()
set(hex "[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]")
if(NOT log MATCHES "glUseProgram \\(([0-9]+)\\)\n[^\n]*glIsProgram \\(([0-9]+)\\) returned GL_TRUE\n[^\n]*glGetAttachedShaders \\(([0-9]+), 16, \\[ 2 \\], \\[ [0-9]+, [0-9]+ \\]\\)\n"
   OR NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2 OR NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_3)
  message(FATAL_ERROR "glUseProgram is not followed by glIsProgram and glGetAttachedShaders of its program:\n${log}")
endif()
if(NOT log MATCHES "glBufferData \\(GL_ARRAY_BUFFER, [0-9]+, \\[ ${hex} ${hex} \\], GL_[A-Z_]+\\)\n")
  message(FATAL_ERROR "the upload does not show its first eight bytes in two groups:\n${log}")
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
set(expected glClearColor glClear glCompileShader glLinkProgram glUseProgram glIsProgram glGetAttachedShaders
             glBufferData glDrawElements glFlush)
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
