# The sources written for one vector instruction set (chosen at run time where the processor has
# it), and the options each is compiled with. Source properties hold in the folder that sets
# them, so the program's libraries (src/) and the fuzz targets (fuzz/) both call this, with the
# path from their folder to src/.
function(tornavex_vector_sources prefix)
  set_source_files_properties(${prefix}core/columns/lane_program_avx2.cpp PROPERTIES COMPILE_OPTIONS "-mavx2;-ffp-contract=off")
  set_source_files_properties(${prefix}core/columns/lane_program.cpp PROPERTIES COMPILE_OPTIONS "-ffp-contract=off")
  set_source_files_properties(${prefix}elements/sleef_avx2.cpp PROPERTIES COMPILE_OPTIONS "-mavx2;-mfma")
  set_source_files_properties(${prefix}elements/sleef_avx512.cpp PROPERTIES COMPILE_OPTIONS "-mavx512f;-mfma")
  # The pattern's sums over every antenna are the figures' whole cost.
  set_source_files_properties(${prefix}analysis/pattern/pattern_evaluator.cpp PROPERTIES COMPILE_OPTIONS "-O3")
  set_source_files_properties(${prefix}analysis/pattern/direction_sums_avx2.cpp PROPERTIES COMPILE_OPTIONS "-O3;-mavx2;-mfma")
  set_source_files_properties(${prefix}analysis/pattern/direction_sums_avx512.cpp PROPERTIES COMPILE_OPTIONS "-O3;-mavx512f;-mfma")
  set_source_files_properties(${prefix}analysis/pattern/direction_sums.cpp PROPERTIES COMPILE_OPTIONS "-O3")
  set_source_files_properties(${prefix}analysis/pattern/pair_sums_avx2.cpp PROPERTIES COMPILE_OPTIONS "-O3;-mavx2;-mfma")
  set_source_files_properties(${prefix}analysis/pattern/pair_sums.cpp PROPERTIES COMPILE_OPTIONS "-O3")
endfunction()
