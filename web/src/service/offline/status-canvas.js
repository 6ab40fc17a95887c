// The offline panel's canvas: network state, cache figures, queue length and the hints.

const GREEN = '#3dd68c';
const RED = '#e74c3c';
const TEXT = '#c8cce0';
const MUTED = '#8a90a6';

/**
 * @param {HTMLCanvasElement} canvas
 * @param {{networkOnline: boolean}} status
 * @param {{available: boolean, version: string, caches: {name: string, count: number, current: boolean}[]}} cacheStats
 * @param {number} queueTotal
 */
export function drawOfflineStatus(canvas, status, cacheStats, queueTotal) {
  const ctx = canvas?.getContext?.('2d');
  if (!ctx) return false;
  const { width, height } = canvas;
  ctx.clearRect(0, 0, width, height);
  ctx.fillStyle = 'rgba(255, 255, 255, 0.03)';
  ctx.fillRect(0, 0, width, height);
  ctx.textBaseline = 'top';
  let y = 12;
  const line = (text, color = TEXT, font = '13px sans-serif', step = 20) => {
    ctx.font = font;
    ctx.fillStyle = color;
    ctx.fillText(text, 12, y);
    y += step;
  };
  const online = Boolean(status?.networkOnline);
  line(online ? '● 在线' : '● 离线', online ? GREEN : RED, 'bold 16px sans-serif', 24);
  line(online ? '所有功能可用' : '使用缓存数据运行', MUTED, '12px sans-serif', 26);
  if (cacheStats?.available) {
    line('缓存状态', TEXT, 'bold 13px sans-serif');
    line(`版本: ${cacheStats.version}`, MUTED, '12px sans-serif', 18);
    line(`缓存数: ${cacheStats.caches.length}`, MUTED, '12px sans-serif', 18);
    line(`同步队列: ${queueTotal}`, MUTED, '12px sans-serif', 22);
    for (const cache of cacheStats.caches) {
      if (y > height - 50) break;
      line(`${cache.name}: ${cache.count} entries`, cache.current ? GREEN : MUTED, '11px monospace', 16);
    }
    y += 6;
  } else {
    line(`同步队列: ${queueTotal}`, MUTED, '12px sans-serif', 22);
  }
  line('💡 离线模式下仿真仍可运行', TEXT, '12px sans-serif', 18);
  line('数据将在恢复网络后自动同步', MUTED, '12px sans-serif', 18);
  return true;
}
