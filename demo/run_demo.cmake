# Runs the demonstration headless for three frames and checks that it ends
# with status 0 and leaves its PNG behind.
file(REMOVE ${PNG})
execute_process(COMMAND ${DEMO} --headless --frames 3 --png ${PNG} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quadshow_gles exited with ${status}")
endif()
if(NOT EXISTS ${PNG})
  message(FATAL_ERROR "quadshow_gles wrote no ${PNG}")
endif()
